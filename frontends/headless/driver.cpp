#include "frontends/headless/driver.h"

#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "frontends/headless/state_report.h"
#include "platform/engine/physics2d.h"
#include "platform/ui/widgets.h"

namespace headless {

using nlohmann::json;

namespace {

// A request the driver cannot carry out; its message becomes the reply's "error".
struct DriverError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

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

json ValueReply(const store::KeyValueStore& s, const std::string& key) {
  auto it = s.Entries().find(key);
  if (it == s.Entries().end()) return {{"ok", true}, {"type", nullptr}, {"value", nullptr}};
  json value = std::visit([](auto& v) { return json(v); }, it->second);
  return {{"ok", true}, {"type", store::TypeName(it->second)}, {"value", value}};
}

// Steps of a drag's move from start to target, so the cat visibly follows the touch.
constexpr int kDragMoveFrames = 12;
// Longest single "advance": a week of game play.
constexpr double kMaxAdvanceSeconds = 7 * 24 * 3600.0;

}  // namespace

Driver::Driver(scene::GameSession& session, int stepsPerSecond)
    : session_(session), stepsPerSecond_(stepsPerSecond) {}

void Driver::Frames(long long count) {
  const double step = 1.0 / stepsPerSecond_;
  for (long long i = 0; i < count; ++i) session_.Step(step);
}

engine::GameObject& Driver::Object(const json& request, const char* field) {
  const std::string path = NeedString(request, field);
  engine::GameObject* object = session_.scene().Find(path);
  if (!object) throw DriverError("no object at \"" + path + "\"");
  return *object;
}

engine::GameObject& Driver::DragEnd(const json& where) {
  if (where.is_string()) {
    engine::GameObject* object = session_.scene().Find(where.get<std::string>());
    if (!object) throw DriverError("no object at \"" + where.get<std::string>() + "\"");
    return *object;
  }
  if (where.is_object() && where.contains("bed") && where["bed"].is_number_integer()) {
    const json& a = session_.automation();
    engine::GameObject* grid = a.contains("beds") && a["beds"].is_string()
                                   ? session_.scene().Find(a["beds"].get<std::string>())
                                   : nullptr;
    if (!grid) throw DriverError("this scene has no beds");
    const auto index = where["bed"].get<long long>();
    if (index < 0 || static_cast<std::size_t>(index) >= grid->childCount())
      throw DriverError("no bed " + std::to_string(index));
    return *grid->GetChild(static_cast<std::size_t>(index));
  }
  throw DriverError("a drag end must be an object path or {\"bed\": index}");
}

engine::Vec2 Driver::ScreenPointOf(engine::GameObject& object) {
  // The centre of its collider when it has one, else of the object itself.
  engine::Vec2 world = object.WorldPosition().xy();
  if (auto* c = object.GetComponent<engine::Collider2D>()) world = c->WorldBounds().center;
  return session_.scene().camera().WorldToScreen(world);
}

json Driver::Dispatch(const json& request, DriverExit& exit) {
  const std::string cmd = NeedString(request, "cmd");
  engine::Scene& scene = session_.scene();
  store::KeyValueStore& kv = session_.store();

  if (cmd == "advance") {
    const json& s = Need(request, "seconds");
    if (!s.is_number() || !std::isfinite(s.get<double>()) || s.get<double>() < 0 ||
        s.get<double>() > kMaxAdvanceSeconds)
      throw DriverError("\"seconds\" must be a number from 0 to 604800");
    Frames(std::llround(s.get<double>() * stepsPerSecond_));
    return {{"ok", true}, {"time", scene.clock().realTime()}};
  }
  if (cmd == "click") {
    engine::GameObject& object = Object(request, "path");
    auto* button = object.GetComponent<engine::Button>();
    if (!button) throw DriverError("\"" + object.Path() + "\" is not a button");
    if (!button->Press()) throw DriverError("\"" + object.Path() + "\" cannot be pressed now");
    return {{"ok", true}};
  }
  if (cmd == "tap") {
    engine::GameObject& object = Object(request, "path");
    scene.input().TouchDown(ScreenPointOf(object));
    Frames(1);
    scene.input().TouchUp();
    Frames(1);
    return {{"ok", true}};
  }
  if (cmd == "drag") {
    engine::GameObject& from = DragEnd(Need(request, "from"));
    engine::GameObject& to = DragEnd(Need(request, "to"));
    const engine::Vec2 start = ScreenPointOf(from), end = ScreenPointOf(to);
    scene.input().TouchDown(start);
    Frames(1);
    for (int i = 1; i <= kDragMoveFrames; ++i) {
      const float k = static_cast<float>(i) / kDragMoveFrames;
      scene.input().TouchMove(start + (end - start) * k);
      Frames(1);
    }
    scene.input().TouchUp();
    Frames(1);
    return {{"ok", true}};
  }
  if (cmd == "key") {
    const std::string key = NeedString(request, "key");
    long long frames = 1;
    if (auto f = request.find("frames"); f != request.end()) {
      if (!f->is_number_integer() || f->get<long long>() < 1 || f->get<long long>() > 100000)
        throw DriverError("\"frames\" must be a whole number from 1 to 100000");
      frames = f->get<long long>();
    }
    scene.input().KeyDown(key);
    Frames(frames);
    scene.input().KeyUp(key);
    Frames(1);
    return {{"ok", true}};
  }
  if (cmd == "get") return ValueReply(kv, NeedString(request, "key"));
  if (cmd == "set") {
    const std::string key = NeedString(request, "key");
    const std::string type = NeedString(request, "type");
    const json& value = Need(request, "value");
    if (type == "int") {
      if (!value.is_number_integer() || value.get<long long>() < std::numeric_limits<std::int32_t>::min() ||
          value.get<long long>() > std::numeric_limits<std::int32_t>::max())
        throw DriverError("an int value must be a 32-bit whole number");
      kv.SetInt(key, static_cast<std::int32_t>(value.get<long long>()));
    } else if (type == "float") {
      if (!value.is_number()) throw DriverError("a float value must be a number");
      kv.SetFloat(key, value.get<float>());
    } else if (type == "string") {
      if (!value.is_string()) throw DriverError("a string value must be a text");
      kv.SetString(key, value.get<std::string>());
    } else {
      throw DriverError("\"type\" must be \"int\", \"float\" or \"string\"");
    }
    kv.EndFrame();
    return {{"ok", true}};
  }
  if (cmd == "delete") {
    kv.DeleteKey(NeedString(request, "key"));
    kv.EndFrame();
    return {{"ok", true}};
  }
  if (cmd == "keys") {
    json entries = json::object();
    for (auto& [key, value] : kv.Entries())
      entries[key] = {{"type", store::TypeName(value)},
                      {"value", std::visit([](auto& v) { return json(v); }, value)}};
    return {{"ok", true}, {"entries", entries}};
  }
  if (cmd == "text") {
    engine::GameObject& object = Object(request, "path");
    if (auto* t = object.GetComponent<engine::Text>()) return {{"ok", true}, {"text", t->text}};
    if (auto* f = object.GetComponent<engine::InputField>()) return {{"ok", true}, {"text", f->text()}};
    throw DriverError("\"" + object.Path() + "\" has no text");
  }
  if (cmd == "find") {
    json reply = DescribeObject(Object(request, "path"));
    reply["ok"] = true;
    return reply;
  }
  if (cmd == "state") return {{"ok", true}, {"state", DescribeState(session_)}};
  if (cmd == "screenshot") {
    const std::string path = NeedString(request, "path");
    if (!screenshotter_) throw DriverError("screenshots need the window front end, which this build lacks");
    int width = 0, height = 0;
    std::string error;
    if (!screenshotter_(path, width, height, error)) throw DriverError(error);
    return {{"ok", true}, {"path", path}, {"width", width}, {"height", height}};
  }
  if (cmd == "pause") {
    session_.Pause();
    return {{"ok", true}};
  }
  if (cmd == "resume") {
    session_.Resume();
    return {{"ok", true}};
  }
  if (cmd == "quit") {
    session_.Quit();
    exit = DriverExit::Quit;
    return {{"ok", true}};
  }
  if (cmd == "kill") {
    exit = DriverExit::Kill;
    return {{"ok", true}};
  }
  throw DriverError("unknown command \"" + cmd + "\"");
}

std::string Driver::Handle(const std::string& line, DriverExit& exit) {
  exit = DriverExit::None;
  json reply;
  json request = json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (request.is_discarded()) {
    reply = {{"ok", false}, {"error", "the request is not valid JSON"}};
  } else if (!request.is_object()) {
    reply = {{"ok", false}, {"error", "the request must be a JSON object"}};
  } else {
    try {
      reply = Dispatch(request, exit);
    } catch (const DriverError& e) {
      reply = {{"ok", false}, {"error", e.what()}};
    } catch (const json::exception& e) {
      reply = {{"ok", false}, {"error", std::string("bad request: ") + e.what()}};
    }
  }
  // Player and remote texts may hold invalid UTF-8; the reply must still be one JSON line.
  return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

DriverExit Driver::Run(std::istream& in, std::ostream& out) {
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    DriverExit exit;
    out << Handle(line, exit) << '\n' << std::flush;
    if (exit != DriverExit::None) return exit;
  }
  session_.Quit();
  return DriverExit::Quit;
}

}  // namespace headless
