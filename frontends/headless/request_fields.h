#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/start_time.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "scene/game_session.h"

// Reading and checking the fields of a driver request. Every front end that carries out the
// driver's commands reads them through these, so a bad request gets the same error anywhere.
namespace headless {

// Steps of a drag's move from start to target, so the cat visibly follows the touch.
constexpr int kDragMoveFrames = 12;
// Frames a scroll's finger rests at the end of each stroke before it lets go, longer than a
// scroll view's hold-still time, so the list stops where the stroke took it.
constexpr int kScrollHoldFrames = 8;

// One finger stroke of a scroll, in logical screen pixels.
struct ScrollStroke {
  engine::Vec2 from, to;
};

// The field, or a DriverError naming it when the request lacks it.
const nlohmann::json& Need(const nlohmann::json& request, const char* field);
// The field as a text.
std::string NeedString(const nlohmann::json& request, const char* field);

// The object at the path in the request's `field`.
engine::GameObject& ObjectAt(scene::GameSession& session, const nlohmann::json& request, const char* field);
// One end of a drag: an object path or {"bed": index}.
engine::GameObject& DragEnd(scene::GameSession& session, const nlohmann::json& where);
// Where a touch lands, in logical screen pixels: an object path, {"bed": index} or a point
// {"x": X, "y": Y} of the scene (world units, x right, y up, 0 at the screen's middle).
engine::Vec2 TouchPoint(scene::GameSession& session, const nlohmann::json& where);
// A touch's phase: "down", "move" or "up".
enum class TouchPhase { Down, Move, Up };
// The request's `phase`; a DriverError unless it is one of the three.
TouchPhase TouchPhaseOf(const nlohmann::json& request);
// The logical screen point a touch on the object aims at: the centre of its collider when it
// has one, else of the object itself.
engine::Vec2 ScreenPointOf(scene::GameSession& session, engine::GameObject& object);

// The button at the request's "path" that a press would reach now.
engine::Button& PressableButton(scene::GameSession& session, const nlohmann::json& request);
// The input field at the request's "path" that the player could type into now.
engine::InputField& EditableField(scene::GameSession& session, const nlohmann::json& request);
// The drop-down at "path" if a player could choose in it now, and the option asked for in
// "option" (a whole number among its options); throws DriverError otherwise.
std::pair<engine::Dropdown*, std::int32_t> ChoosableOption(scene::GameSession& session,
                                                           const nlohmann::json& request);
// The "text" to type.
std::string TypedText(const nlohmann::json& request);
// Whether the field is cleared before typing: the optional "replace" (false when absent).
bool ReplacesText(const nlohmann::json& request);
// The "seconds" of an advance: 0 to a week.
double AdvanceSeconds(const nlohmann::json& request);
// The "frames" a key is held: 1 (the default) to 100000.
long long KeyFrames(const nlohmann::json& request);
// The "wallSeconds" a settle may take: more than 0, at most an hour.
double WallSeconds(const nlohmann::json& request);
// The local date and time in the request's `field` (ISO 8601, see engine::ParseStartTime), or
// nullopt when the field is absent.
std::optional<engine::StartTime> OptionalStartTime(const nlohmann::json& request, const char* field);

// The input field at the request's "path" that a player could type into now: shown, enabled
// and interactable.
engine::InputField& TypableField(scene::GameSession& session, const nlohmann::json& request);
// The request's "text" to type, cut into characters (one UTF-8 code point each) as the keys
// of a player's typing would send them; control characters are refused (they are keys).
std::vector<std::string> TypedCharacters(const nlohmann::json& request);

// The scroll view at the request's "path": on that object, or the one whose content it is;
// it must be shown.
engine::ScrollView& ScrollViewAt(scene::GameSession& session, const nlohmann::json& request);
// The request's "by": [x, y] in world units (each within a million), how far the content is
// to move (y up).
engine::Vec2 ScrollDistance(const nlohmann::json& request);
// The strokes that drag the view's content by `by`: each through the middle of the viewport
// and no longer than 80 % of it, ends on whole pixels. None for no distance.
std::vector<ScrollStroke> ScrollStrokes(scene::GameSession& session, const engine::ScrollView& view,
                                        engine::Vec2 by);
// A scroll's reply fields: "offset" and "range" ([x, y] world units each).
nlohmann::json ScrollReply(const engine::ScrollView& view);

}  // namespace headless
