// Commands that run frames on the virtual clock: waiting, pressing, touching, keys.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "frontends/headless/driver_commands.h"
#include "frontends/headless/request_fields.h"
#include "frontends/headless/state_report.h"
#include "platform/engine/utf8.h"

namespace headless {

using nlohmann::json;

namespace {

// Runs `count` equal steps of 1/stepsPerSecond, with no wait between them; a count of zero or less
// runs nothing.
void Frames(scene::GameSession& session, int stepsPerSecond, long long count) {
  const double step = 1.0 / stepsPerSecond;
  for (long long i = 0; i < count; ++i) session.Step(step);
}

// Runs frames no faster than the wall clock while a download or an SDK answer is in flight,
// for at most `wallSeconds`: a local server answers in real time, however far the virtual
// clock could run ahead.
void Settle(scene::GameSession& session, int stepsPerSecond, double wallSeconds) {
  using Clock = std::chrono::steady_clock;
  // The cast brings fractional seconds to the clock's own tick type; without it, start plus the
  // duration would be another time_point type and could not initialize `deadline`.
  auto wall = [](double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  };
  const double step = 1.0 / stepsPerSecond;
  const Clock::time_point start = Clock::now(), deadline = start + wall(wallSeconds);
  // Pending work is checked before the first step, so with nothing in flight no frame runs.
  // Counting from 1 makes each sleep end at start plus the frames run so far: at 60 steps a second
  // the third frame waits until 50 ms after the start. Measuring from `start` keeps the error of
  // single sleeps from adding up.
  for (long long frames = 1; AnythingPending(session) && Clock::now() < deadline; ++frames) {
    session.Step(step);
    // A slow frame is not made up for: the game only never runs ahead of the wall clock.
    std::this_thread::sleep_until(std::min(start + wall(frames * step), deadline));
  }
}

}  // namespace

// The handlers keep a reference to the session, so it must outlive the table; the step rate is
// copied into them.
void AddTimeAndInputCommands(CommandTable& table, scene::GameSession& session, int stepsPerSecond) {
  auto frames = [&session, stepsPerSecond](long long count) { Frames(session, stepsPerSecond, count); };

  table.Add({"advance", R"({"cmd":"advance","seconds":S})", "runs S seconds of real time",
             [&session, stepsPerSecond, frames](const json& request) -> json {
               // Rounds to the nearest whole frame, so a very short wait may run none: at 60 steps
               // a second, 0.01 s is 0.6 and runs one frame, while 0.008 s is 0.48 and runs none.
               frames(std::llround(AdvanceSeconds(request) * stepsPerSecond));
               return {{"ok", true}, {"time", session.scene().clock().realTime()}};
             }});
  table.Add({"click", R"({"cmd":"click","path":P})", "presses the button at P as a player would",
             [&session](const json& request) -> json {
               // This command runs no frame of its own, which is why the end-of-frame work is
               // called by hand below. A refused press throws before that point.
               engine::Button& button = PressableButton(session, request);
               if (!button.Press())
                 throw DriverError("\"" + button.gameObject()->Path() + "\" cannot be pressed now");
               // A player's press ends with its frame: what it changed is saved.
               session.EndOutsideFrame();
               return {{"ok", true}};
             }});
  table.Add({"choose", R"({"cmd":"choose","path":P,"option":N})",
             "opens the drop-down at P and chooses its option N as a player would",
             [&session, frames](const json& request) -> json {
               const auto [dropdown, option] = ChoosableOption(session, request);
               // The change or the frame after it may destroy the drop-down, so it is held by a
               // Ref, which is tested before the value is read; the reply gives null when it is
               // gone.
               engine::Ref<engine::Dropdown> chosen(dropdown);
               dropdown->SetValue(option);
               frames(1);
               return {{"ok", true}, {"value", chosen ? json(chosen->value()) : json(nullptr)}};
             }});
  table.Add({"tap", R"({"cmd":"tap","path":P})", "touches P and lets go a frame later",
             [&session, frames](const json& request) -> json {
               engine::Input& input = session.scene().input();
               // The point is worked out once, before the touch, so a path that cannot be resolved
               // throws with no finger left down. One frame then runs with the finger down and one
               // after its release.
               input.TouchDown(ScreenPointOf(session, ObjectAt(session, request, "path")));
               frames(1);
               input.TouchUp();
               frames(1);
               return {{"ok", true}};
             }});
  table.Add({"drag", R"({"cmd":"drag","from":F,"to":T})", "drags from F to T (object paths or beds)",
             [&session, frames](const json& request) -> json {
               engine::GameObject& from = DragEnd(session, Need(request, "from"));
               engine::GameObject& to = DragEnd(session, Need(request, "to"));
               // Both ends are fixed before the finger goes down: a bad "to" cannot leave a touch
               // hanging, and the drag keeps its course even if the objects move meanwhile.
               const engine::Vec2 start = ScreenPointOf(session, from), end = ScreenPointOf(session, to);
               engine::Input& input = session.scene().input();
               input.TouchDown(start);
               frames(1);
               // Counting from 1 up to and including the last step makes k end at 1, so the finger
               // reaches `end` before it lifts. With four move frames k would be 0.25, 0.5, 0.75
               // and 1. The whole drag takes kDragMoveFrames + 2 frames.
               for (int i = 1; i <= kDragMoveFrames; ++i) {
                 const float k = static_cast<float>(i) / kDragMoveFrames;
                 input.TouchMove(start + (end - start) * k);
                 frames(1);
               }
               input.TouchUp();
               frames(1);
               return {{"ok", true}};
             }});
  table.Add({"touch", R"({"cmd":"touch","phase":PH,"at":P})",
             "one phase of a touch at P (a path, a bed or a scene point), then one frame",
             [&session, frames](const json& request) -> json {
               // The finger stays down between commands, so a gesture can be built from several
               // requests with other commands in between.
               const TouchPhase phase = TouchPhaseOf(request);
               engine::Input& input = session.scene().input();
               // A move or a release without a finger down would be no touch at all.
               if (phase != TouchPhase::Down && !input.touching())
                 throw DriverError("no touch is down: start one with \"phase\":\"down\"");
               if (phase == TouchPhase::Up) {
                 input.TouchUp();
               } else {
                 // "at" is read only for a down or a move; a release needs no point and ignores
                 // one that is given.
                 const engine::Vec2 at = TouchPoint(session, Need(request, "at"));
                 if (phase == TouchPhase::Down) {
                   input.TouchDown(at);
                 } else {
                   input.TouchMove(at);
                 }
               }
               frames(1);
               return {{"ok", true}};
             }});
  table.Add({"type", R"({"cmd":"type","path":P,"text":T,"replace":B})",
             "types T at the end of the input field at P (with replace, in place of its text)",
             [&session](const json& request) -> json {
               engine::InputField& field = EditableField(session, request);
               // Read before the field is changed, so a text refused here leaves the field as it
               // was. The clearing loop below counts bytes, which are at least as many as the
               // characters, so it ends even if a change handler keeps putting text back.
               const std::string text = TypedText(request);
               // As a player clears it: one Backspace a character.
               if (ReplacesText(request))
                 for (std::size_t left = field.text().size(); left > 0 && !field.text().empty(); --left)
                   field.Backspace();
               // Character by character, as the window's text input comes: the field's limit
               // and its change handlers see each one.
               for (std::size_t at = 0; at < text.size();) {
                 // Takes the bytes of one whole character, so a multi-byte one is not split: for
                 // "aé" the loop types one byte, then two, and `at` goes 0, 1, 3.
                 const std::size_t n = engine::Utf8PrefixBytes(std::string_view(text).substr(at), 1);
                 field.Type(std::string_view(text).substr(at, n));
                 at += n;
               }
               // Editing ends before the reply is built, so the text reported is what the field
               // holds after its limit and handlers had their say, not necessarily what was sent.
               field.EndEdit();
               return {{"ok", true}, {"text", field.text()}};
             }});
  table.Add({"scroll", R"({"cmd":"scroll","path":P,"by":[X,Y]})",
             "drags the scroll view at P so its content moves X, Y world units",
             [&session, frames](const json& request) -> json {
               // Frames run between the finger's moves and may destroy the view, so it is held by
               // a Ref and tested again after frames, before each further use.
               engine::Ref<engine::ScrollView> view(&ScrollViewAt(session, request));
               const engine::Vec2 by = ScrollDistance(request);
               const engine::Camera& camera = session.scene().camera();
               // A finger's strokes, each held still before it lets go, as the window plays them.
               for (const ScrollStroke& stroke : ScrollStrokes(session, *view.get(), by)) {
                 if (!view) break;
                 // Strokes are in screen points while the view takes world points, hence the
                 // conversion at each call.
                 view->PointerDown(camera.ScreenToWorld(stroke.from));
                 frames(1);
                 for (int i = 1; i <= kDragMoveFrames && view; ++i) {
                   const float k = static_cast<float>(i) / kDragMoveFrames;
                   view->PointerMove(camera.ScreenToWorld(stroke.from + (stroke.to - stroke.from) * k));
                   frames(1);
                 }
                 frames(kScrollHoldFrames);
                 if (view) view->PointerUp();
                 frames(1);
               }
               // The view may also go in the very last frame, after the loop's own tests, so it is
               // checked once more before the reply reads it.
               if (!view) throw DriverError("the scroll view went away while it scrolled");
               json reply = ScrollReply(*view.get());
               reply["ok"] = true;
               return reply;
             }});
  table.Add({"key", R"({"cmd":"key","key":K,"frames":N})", "holds key K for N frames",
             [&session, frames](const json& request) -> json {
               const std::string key = NeedString(request, "key");
               // Both fields are read before the key goes down, so a bad request cannot leave it
               // held. The command runs N + 1 frames, the last one with the key up.
               const long long held = KeyFrames(request);
               session.scene().input().KeyDown(key);
               frames(held);
               session.scene().input().KeyUp(key);
               frames(1);
               return {{"ok", true}};
             }});
  table.Add({"settle", R"({"cmd":"settle","wallSeconds":W})",
             "runs frames in real time until no download or SDK answer is pending, or W seconds pass",
             [&session, stepsPerSecond](const json& request) -> json {
               // Running out of time is not an error: the reply still says ok, and "pending" tells
               // the caller whether anything is left.
               Settle(session, stepsPerSecond, WallSeconds(request));
               return {{"ok", true},
                       {"pending", DescribePending(session)},
                       {"time", session.scene().clock().realTime()}};
             }});
}

}  // namespace headless
