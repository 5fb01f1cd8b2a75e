// Commands that run frames on the virtual clock: waiting, pressing, touching, keys.
#include <cmath>

#include "frontends/headless/driver_commands.h"
#include "frontends/headless/request_fields.h"

namespace headless {

using nlohmann::json;

namespace {

void Frames(scene::GameSession& session, int stepsPerSecond, long long count) {
  const double step = 1.0 / stepsPerSecond;
  for (long long i = 0; i < count; ++i) session.Step(step);
}

}  // namespace

void AddTimeAndInputCommands(CommandTable& table, scene::GameSession& session, int stepsPerSecond) {
  auto frames = [&session, stepsPerSecond](long long count) { Frames(session, stepsPerSecond, count); };

  table.Add({"advance", R"({"cmd":"advance","seconds":S})", "runs S seconds of real time",
             [&session, stepsPerSecond, frames](const json& request) -> json {
               frames(std::llround(AdvanceSeconds(request) * stepsPerSecond));
               return {{"ok", true}, {"time", session.scene().clock().realTime()}};
             }});
  table.Add({"click", R"({"cmd":"click","path":P})", "presses the button at P as a player would",
             [&session](const json& request) -> json {
               engine::Button& button = PressableButton(session, request);
               if (!button.Press())
                 throw DriverError("\"" + button.gameObject()->Path() + "\" cannot be pressed now");
               return {{"ok", true}};
             }});
  table.Add({"tap", R"({"cmd":"tap","path":P})", "touches P and lets go a frame later",
             [&session, frames](const json& request) -> json {
               engine::Input& input = session.scene().input();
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
               const engine::Vec2 start = ScreenPointOf(session, from), end = ScreenPointOf(session, to);
               engine::Input& input = session.scene().input();
               input.TouchDown(start);
               frames(1);
               for (int i = 1; i <= kDragMoveFrames; ++i) {
                 const float k = static_cast<float>(i) / kDragMoveFrames;
                 input.TouchMove(start + (end - start) * k);
                 frames(1);
               }
               input.TouchUp();
               frames(1);
               return {{"ok", true}};
             }});
  table.Add({"scroll", R"({"cmd":"scroll","path":P,"by":[X,Y]})",
             "drags the scroll view at P so its content moves X, Y world units",
             [&session, frames](const json& request) -> json {
               engine::Ref<engine::ScrollView> view(&ScrollViewAt(session, request));
               const engine::Vec2 by = ScrollDistance(request);
               const engine::Camera& camera = session.scene().camera();
               // A finger's strokes, each held still before it lets go, as the window plays them.
               for (const ScrollStroke& stroke : ScrollStrokes(session, *view.get(), by)) {
                 if (!view) break;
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
               if (!view) throw DriverError("the scroll view went away while it scrolled");
               json reply = ScrollReply(*view.get());
               reply["ok"] = true;
               return reply;
             }});
  table.Add({"key", R"({"cmd":"key","key":K,"frames":N})", "holds key K for N frames",
             [&session, frames](const json& request) -> json {
               const std::string key = NeedString(request, "key");
               const long long held = KeyFrames(request);
               session.scene().input().KeyDown(key);
               frames(held);
               session.scene().input().KeyUp(key);
               frames(1);
               return {{"ok", true}};
             }});
}

}  // namespace headless
