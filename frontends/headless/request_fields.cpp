/*
 * Turns the loosely typed JSON of a request into checked values and throws a DriverError, worded
 * for the requester, at the first thing that does not fit. Need and NeedString fetch a field;
 * ObjectAt takes the path from there to a scene object, and the widget lookups go on to a
 * component and test whether it can be used now. Touches and scrolls end in screen pixels, worked
 * out through the scene's camera. Nothing is kept between calls, and returned references point
 * into the request or the scene, so they last no longer than those do.
 */
#include "frontends/headless/request_fields.h"

#include <algorithm>
#include <cmath>

#include "frontends/headless/command_table.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/utf8.h"

namespace headless {

using nlohmann::json;

namespace {

// Longest single "advance": a week of game play.
constexpr double kMaxAdvanceSeconds = 7 * 24 * 3600.0;
// Longest single "settle": an hour of wall time.
constexpr double kMaxWallSeconds = 3600.0;

}  // namespace

// Hands back a reference into `request`, so the request must outlive it. A field that is present
// but null counts as present: {"seconds": null} passes here and fails the caller's type check.
// `find` also gives end() for a request that is no JSON object, so that case ends in the same
// "missing" error.
const json& Need(const json& request, const char* field) {
  auto it = request.find(field);
  if (it == request.end()) throw DriverError(std::string("missing \"") + field + "\"");
  return *it;
}

// Converts nothing: the number 5 is refused, not read as "5". An empty text passes and is left to
// the caller to judge.
std::string NeedString(const json& request, const char* field) {
  const json& v = Need(request, field);
  if (!v.is_string()) throw DriverError(std::string("\"") + field + "\" must be a text");
  return v.get<std::string>();
}

// Tells only that the object exists. Whether it is active or usable is for the caller to test, as
// PressableButton and EditableField do.
engine::GameObject& ObjectAt(scene::GameSession& session, const json& request, const char* field) {
  const std::string path = NeedString(request, field);
  engine::GameObject* object = session.scene().Find(path);
  if (!object) throw DriverError("no object at \"" + path + "\"");
  return *object;
}

// A text is taken as an object path. {"bed": 3} goes through the automation block instead: its
// "beds" entry is the path of a grid, and the fourth child of that grid is the answer, as the
// index counts from 0.
engine::GameObject& DragEnd(scene::GameSession& session, const json& where) {
  if (where.is_string()) {
    engine::GameObject* object = session.scene().Find(where.get<std::string>());
    if (!object) throw DriverError("no object at \"" + where.get<std::string>() + "\"");
    return *object;
  }
  // `contains` has to come before the [] access, because [] on a const JSON object requires the
  // key to exist. A fractional number such as 3.0 is no integer here and falls through to the last
  // error.
  if (where.is_object() && where.contains("bed") && where["bed"].is_number_integer()) {
    const json& a = session.automation();
    engine::GameObject* grid = a.contains("beds") && a["beds"].is_string()
                                   ? session.scene().Find(a["beds"].get<std::string>())
                                   : nullptr;
    if (!grid) throw DriverError("this scene has no beds");
    const auto index = where["bed"].get<long long>();
    // With 12 children the indices 0 to 11 pass; a grid without children refuses every index.
    if (index < 0 || static_cast<std::size_t>(index) >= grid->childCount())
      throw DriverError("no bed " + std::to_string(index));
    return *grid->GetChild(static_cast<std::size_t>(index));
  }
  throw DriverError("a drag end must be an object path or {\"bed\": index}");
}

// Either coordinate alone marks the request as a point, so {"x": 1} is told that both numbers are
// needed and is not mistaken for a bed. The other forms are resolved by DragEnd and aimed by
// ScreenPointOf, so a touch and a drag end agree on where an object is.
engine::Vec2 TouchPoint(scene::GameSession& session, const json& where) {
  if (where.is_object() && (where.contains("x") || where.contains("y"))) {
    const json* x = where.contains("x") ? &where["x"] : nullptr;
    const json* y = where.contains("y") ? &where["y"] : nullptr;
    if (!x || !y || !x->is_number() || !y->is_number())
      throw DriverError("a touch point needs numbers \"x\" and \"y\"");
    const double px = x->get<double>(), py = y->get<double>();
    // Far outside any screen is a mistake, and a float could not hold it.
    if (!std::isfinite(px) || !std::isfinite(py) || std::abs(px) > 1e6 || std::abs(py) > 1e6)
      throw DriverError("a touch point must lie within 1000000 units of the middle");
    return session.scene().camera().WorldToScreen({static_cast<float>(px), static_cast<float>(py)});
  }
  if (!where.is_string() && !where.is_object())
    throw DriverError("a touch lands on an object path, {\"bed\": index} or {\"x\": X, \"y\": Y}");
  return ScreenPointOf(session, DragEnd(session, where));
}

// The match is exact and case-sensitive: "Down" is refused.
TouchPhase TouchPhaseOf(const json& request) {
  const std::string phase = NeedString(request, "phase");
  if (phase == "down") return TouchPhase::Down;
  if (phase == "move") return TouchPhase::Move;
  if (phase == "up") return TouchPhase::Up;
  throw DriverError("\"phase\" must be \"down\", \"move\" or \"up\"");
}

// The collider's centre is preferred because it may lie away from the object's own position. The
// point holds for this moment; after the object or the camera has moved it must be asked for
// again.
engine::Vec2 ScreenPointOf(scene::GameSession& session, engine::GameObject& object) {
  engine::Vec2 world = object.WorldPosition().xy();
  if (auto* c = object.GetComponent<engine::Collider2D>()) world = c->WorldBounds().center;
  return session.scene().camera().WorldToScreen(world);
}

// The three failures (no object, no button, not pressable now) have separate errors, so a
// requester can tell a wrong path from a wrong moment.
engine::Button& PressableButton(scene::GameSession& session, const json& request) {
  engine::GameObject& object = ObjectAt(session, request, "path");
  auto* button = object.GetComponent<engine::Button>();
  if (!button) throw DriverError("\"" + object.Path() + "\" is not a button");
  if (!button->IsInteractable()) throw DriverError("\"" + object.Path() + "\" cannot be pressed now");
  return *button;
}

// The field must be active, enabled and interactable itself, and then the walk from the object up
// to the root looks for a group that blocks it. The walk starts at the object, so a group on the
// field counts too; a disabled group is passed over.
engine::InputField& EditableField(scene::GameSession& session, const json& request) {
  engine::GameObject& object = ObjectAt(session, request, "path");
  auto* field = object.GetComponent<engine::InputField>();
  if (!field) throw DriverError("\"" + object.Path() + "\" is not an input field");
  bool editable = object.activeInHierarchy() && field->enabled && field->interactable;
  // A switched-off group above the field (a page in its entrance) takes no typing either.
  for (engine::GameObject* a = &object; a; a = a->parent())
    if (auto* g = a->GetComponent<engine::CanvasGroup>(); g && g->enabled && !g->interactable)
      editable = false;
  if (!editable) throw DriverError("\"" + object.Path() + "\" cannot be edited now");
  return *field;
}

// Applies the same walk up through the groups as EditableField, then checks the option against the
// current list. With 3 options 0, 1 and 2 pass; a drop-down without options refuses every number.
std::pair<engine::Dropdown*, std::int32_t> ChoosableOption(scene::GameSession& session, const json& request) {
  engine::GameObject& object = ObjectAt(session, request, "path");
  auto* dropdown = object.GetComponent<engine::Dropdown>();
  if (!dropdown) throw DriverError("\"" + object.Path() + "\" is not a drop-down");
  bool choosable = object.activeInHierarchy() && dropdown->enabled;
  for (engine::GameObject* a = &object; a; a = a->parent())
    if (auto* g = a->GetComponent<engine::CanvasGroup>(); g && g->enabled && !g->interactable)
      choosable = false;
  if (!choosable) throw DriverError("\"" + object.Path() + "\" cannot be chosen in now");
  const json& option = Need(request, "option");
  const auto count = static_cast<std::int64_t>(dropdown->options.size());
  // The integer test comes first so that 1.5 is refused and not cut to 1.
  if (!option.is_number_integer() || option.get<std::int64_t>() < 0 || option.get<std::int64_t>() >= count)
    throw DriverError("\"option\" must be a whole number from 0 to " + std::to_string(count - 1));
  return {dropdown, static_cast<std::int32_t>(option.get<std::int64_t>())};
}

// An empty text is accepted, as are control characters other than NUL.
std::string TypedText(const json& request) {
  std::string text = NeedString(request, "text");
  // The window hands typed text on as C strings: a NUL would end it there.
  if (text.find('\0') != std::string::npos) throw DriverError("\"text\" must not hold a NUL character");
  return text;
}

bool ReplacesText(const json& request) {
  const auto it = request.find("replace");
  if (it == request.end()) return false;
  if (!it->is_boolean()) throw DriverError("\"replace\" must be true or false");
  return it->get<bool>();
}

// Zero is allowed. The type test must stay in front, since get<double>() on a text throws the JSON
// library's own exception instead of a DriverError. The 604800 in the message is
// kMaxAdvanceSeconds written out, so the two change together.
double AdvanceSeconds(const json& request) {
  const json& s = Need(request, "seconds");
  if (!s.is_number() || !std::isfinite(s.get<double>()) || s.get<double>() < 0 ||
      s.get<double>() > kMaxAdvanceSeconds)
    throw DriverError("\"seconds\" must be a number from 0 to 604800");
  return s.get<double>();
}

// A count written as 2.0 is a floating-point number in JSON and is refused.
long long KeyFrames(const json& request) {
  auto f = request.find("frames");
  if (f == request.end()) return 1;
  if (!f->is_number_integer() || f->get<long long>() < 1 || f->get<long long>() > 100000)
    throw DriverError("\"frames\" must be a whole number from 1 to 100000");
  return f->get<long long>();
}

// Unlike AdvanceSeconds this refuses 0. The 3600 in the message repeats kMaxWallSeconds.
double WallSeconds(const json& request) {
  const json& s = Need(request, "wallSeconds");
  if (!s.is_number() || !std::isfinite(s.get<double>()) || s.get<double>() <= 0 ||
      s.get<double>() > kMaxWallSeconds)
    throw DriverError("\"wallSeconds\" must be a number more than 0 and at most 3600");
  return s.get<double>();
}

// nullopt means just that the field is absent. A time that cannot be parsed throws, so a mistyped
// one is not taken for "none given".
std::optional<engine::StartTime> OptionalStartTime(const json& request, const char* field) {
  auto it = request.find(field);
  if (it == request.end()) return std::nullopt;
  if (!it->is_string()) throw DriverError(std::string("\"") + field + "\" must be a text");
  std::string error;
  std::optional<engine::StartTime> start = engine::ParseStartTime(it->get<std::string>(), &error);
  if (!start) throw DriverError(std::string("\"") + field + "\": " + error);
  return start;
}

}  // namespace headless

namespace headless {

// Looks on the object first and searches the scene's views by their content only when that finds
// nothing. The view found may therefore sit at another path than the one requested, which is why
// the last error names the view's own path.
engine::ScrollView& ScrollViewAt(scene::GameSession& session, const json& request) {
  engine::GameObject& object = ObjectAt(session, request, "path");
  engine::ScrollView* view = object.GetComponent<engine::ScrollView>();
  if (!view)
    for (engine::ScrollView* v : session.scene().root().GetComponentsInChildren<engine::ScrollView>(true))
      if (v->content == &object) view = v;
  if (!view) throw DriverError("\"" + object.Path() + "\" is no scroll view nor the content of one");
  if (!view->enabled || !view->gameObject()->activeInHierarchy() || !view->content)
    throw DriverError("the scroll view \"" + view->gameObject()->Path() + "\" is not shown");
  return *view;
}

engine::Vec2 ScrollDistance(const json& request) {
  const json& by = Need(request, "by");
  if (!by.is_array() || by.size() != 2 || !by[0].is_number() || !by[1].is_number())
    throw DriverError("\"by\" must be [x, y], two numbers");
  const double x = by[0].get<double>(), y = by[1].get<double>();
  // Written as a negated <= so that NaN, for which every comparison is false, is refused too.
  // Exactly one million passes.
  if (!(std::abs(x) <= 1e6) || !(std::abs(y) <= 1e6)) throw DriverError("\"by\" must stay within a million");
  return {static_cast<float>(x), static_cast<float>(y)};
}

// Example: a screen 1000 pixels high showing 10 units gives 100 pixels a unit. A viewport 5 units
// high allows strokes of 400 pixels, so moving the content 10 units up (1000 pixels) gives 2.5,
// rounded up to 3 strokes of 333 pixels each. Whole pixels make the sum 999, so the content can
// end slightly off the distance asked for.
std::vector<ScrollStroke> ScrollStrokes(scene::GameSession& session, const engine::ScrollView& view,
                                        engine::Vec2 by) {
  const engine::Camera& camera = session.scene().camera();
  // The fallback of 1 avoids a division by zero for a camera without a height.
  const float pixels = camera.worldHeight > 0 ? camera.screenSize.y / camera.worldHeight : 1;
  const engine::Rect port = view.ViewportRect();
  // The finger's travel on the screen (y down), on the axes the view scrolls.
  const engine::Vec2 travel{view.horizontal ? by.x * pixels : 0, view.vertical ? -by.y * pixels : 0};
  // The axis that needs more strokes decides for both. The floor of one pixel keeps a viewport of
  // no size from dividing by zero.
  const float longest = std::max(std::abs(travel.x) / std::max(1.f, port.size.x * pixels * 0.8f),
                                 std::abs(travel.y) / std::max(1.f, port.size.y * pixels * 0.8f));
  std::vector<ScrollStroke> strokes;
  // Less than half a pixel on both axes would round to a stroke that goes nowhere.
  if (std::abs(travel.x) < 0.5f && std::abs(travel.y) < 0.5f) return strokes;
  const int count = std::max(1, static_cast<int>(std::ceil(longest)));
  const engine::Vec2 piece = travel * (1.0f / static_cast<float>(count));
  const engine::Vec2 centre = camera.WorldToScreen(port.center);
  auto whole = [](engine::Vec2 p) { return engine::Vec2{std::round(p.x), std::round(p.y)}; };
  for (int i = 0; i < count; ++i) {
    // Starting half a piece before the centre makes the stroke run through the middle of the
    // viewport. The rounded piece is added to the rounded start, so the strokes are all equally
    // long; rounding both ends separately could make them differ by a pixel.
    const engine::Vec2 from = whole(centre - piece * 0.5f);
    strokes.push_back({from, from + whole(piece)});
  }
  return strokes;
}

json ScrollReply(const engine::ScrollView& view) {
  const engine::Vec2 offset = view.offset(), range = view.range();
  return {{"offset", {offset.x, offset.y}}, {"range", {range.x, range.y}}};
}

}  // namespace headless
