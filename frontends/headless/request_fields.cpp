#include "frontends/headless/request_fields.h"

#include <cmath>

#include "frontends/headless/command_table.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/utf8.h"

namespace headless {

using nlohmann::json;

namespace {

// Longest single "advance": a week of game play.
constexpr double kMaxAdvanceSeconds = 7 * 24 * 3600.0;

}  // namespace

const json& Need(const json& request, const char* field) {
  auto it = request.find(field);
  if (it == request.end()) throw DriverError(std::string("missing \"") + field + "\"");
  return *it;
}

std::string NeedString(const json& request, const char* field) {
  const json& v = Need(request, field);
  if (!v.is_string()) throw DriverError(std::string("\"") + field + "\" must be a text");
  return v.get<std::string>();
}

engine::GameObject& ObjectAt(scene::GameSession& session, const json& request, const char* field) {
  const std::string path = NeedString(request, field);
  engine::GameObject* object = session.scene().Find(path);
  if (!object) throw DriverError("no object at \"" + path + "\"");
  return *object;
}

engine::GameObject& DragEnd(scene::GameSession& session, const json& where) {
  if (where.is_string()) {
    engine::GameObject* object = session.scene().Find(where.get<std::string>());
    if (!object) throw DriverError("no object at \"" + where.get<std::string>() + "\"");
    return *object;
  }
  if (where.is_object() && where.contains("bed") && where["bed"].is_number_integer()) {
    const json& a = session.automation();
    engine::GameObject* grid = a.contains("beds") && a["beds"].is_string()
                                   ? session.scene().Find(a["beds"].get<std::string>())
                                   : nullptr;
    if (!grid) throw DriverError("this scene has no beds");
    const auto index = where["bed"].get<long long>();
    if (index < 0 || static_cast<std::size_t>(index) >= grid->childCount())
      throw DriverError("no bed " + std::to_string(index));
    return *grid->GetChild(static_cast<std::size_t>(index));
  }
  throw DriverError("a drag end must be an object path or {\"bed\": index}");
}

engine::Vec2 ScreenPointOf(scene::GameSession& session, engine::GameObject& object) {
  engine::Vec2 world = object.WorldPosition().xy();
  if (auto* c = object.GetComponent<engine::Collider2D>()) world = c->WorldBounds().center;
  return session.scene().camera().WorldToScreen(world);
}

engine::Button& PressableButton(scene::GameSession& session, const json& request) {
  engine::GameObject& object = ObjectAt(session, request, "path");
  auto* button = object.GetComponent<engine::Button>();
  if (!button) throw DriverError("\"" + object.Path() + "\" is not a button");
  if (!button->IsInteractable()) throw DriverError("\"" + object.Path() + "\" cannot be pressed now");
  return *button;
}

double AdvanceSeconds(const json& request) {
  const json& s = Need(request, "seconds");
  if (!s.is_number() || !std::isfinite(s.get<double>()) || s.get<double>() < 0 ||
      s.get<double>() > kMaxAdvanceSeconds)
    throw DriverError("\"seconds\" must be a number from 0 to 604800");
  return s.get<double>();
}

long long KeyFrames(const json& request) {
  auto f = request.find("frames");
  if (f == request.end()) return 1;
  if (!f->is_number_integer() || f->get<long long>() < 1 || f->get<long long>() > 100000)
    throw DriverError("\"frames\" must be a whole number from 1 to 100000");
  return f->get<long long>();
}

engine::InputField& TypableField(scene::GameSession& session, const json& request) {
  engine::GameObject& object = ObjectAt(session, request, "path");
  auto* field = object.GetComponent<engine::InputField>();
  if (!field) throw DriverError("\"" + object.Path() + "\" is not an input field");
  bool typable = field->interactable && field->enabled && object.activeInHierarchy();
  for (engine::GameObject* a = &object; a; a = a->parent())
    if (auto* g = a->GetComponent<engine::CanvasGroup>(); g && g->enabled && !g->interactable)
      typable = false;
  if (!typable) throw DriverError("\"" + object.Path() + "\" cannot be typed into now");
  return *field;
}

std::vector<std::string> TypedCharacters(const json& request) {
  const std::string text = NeedString(request, "text");
  std::vector<std::string> characters;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = engine::Utf8PrefixBytes(std::string_view(text).substr(at), 1);
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x20 || lead == 0x7F)
      throw DriverError("\"text\" holds a control character; send keys such as Backspace with \"key\"");
    characters.push_back(text.substr(at, length));
    at += length;
  }
  return characters;
}

}  // namespace headless
