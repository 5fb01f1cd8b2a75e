// Commands of the application's lifecycle: leaving and regaining the foreground, ending.
#include "frontends/headless/driver_commands.h"
#include "frontends/headless/request_fields.h"

namespace headless {

using nlohmann::json;

// The handlers hold session, exit and reload by reference, so all three must outlive the table.
// Quit, kill and reload only leave a note in exit or reload and still return a reply; acting on
// the note is up to the code that reads it afterwards.
void AddLifecycleCommands(CommandTable& table, scene::GameSession& session, DriverExit& exit,
                          std::optional<ReloadRequest>& reload) {
  table.Add({"pause", R"({"cmd":"pause"})", "as the application losing the foreground (saves)",
             [&session](const json&) -> json {
               // The save is made either way; the reply says whether it reached the disk.
               const store::FlushResult saved = session.Pause();
               // "ok" stays true even when the flush failed, because the pause itself took place;
               // a script that cares about the disk must look at "durable".
               json reply = {{"ok", true}, {"durable", saved.durable}};
               if (!saved.durable) reply["error"] = saved.error;
               return reply;
             }});
  table.Add({"resume", R"({"cmd":"resume"})", "as the application regaining the foreground",
             [&session](const json&) -> json {
               session.Resume();
               return {{"ok", true}};
             }});
  table.Add({"quit", R"({"cmd":"quit"})", "quits with the quit save", [&session, &exit](const json&) -> json {
               // Comes before the exit is recorded, so if it throws, exit keeps its former value
               // and the driver is not told to stop.
               session.Quit();
               exit = DriverExit::Quit;
               return {{"ok", true}};
             }});
  table.Add({"kill", R"({"cmd":"kill"})", "ends the process at once, without saving, as a crash would",
             [&exit](const json&) -> json {
               // The session is not even captured here: any call on it could save, and a kill must
               // leave the disk as it stands.
               exit = DriverExit::Kill;
               return {{"ok", true}};
             }});
  table.Add({"reload", R"({"cmd":"reload","startTime":T})",
             "ends the session as a crash would and starts a new one on the same data folder",
             [&reload](const json& request) -> json {
               // A malformed time throws before the assignment, so a bad request leaves no reload
               // waiting. Without "startTime" the reload is still set, holding an empty start
               // time.
               reload = ReloadRequest{OptionalStartTime(request, "startTime")};
               return {{"ok", true}};
             }});
  // The window's own report; a headless run has no window to tell about.
  table.Add({"window", R"({"cmd":"window","size":[W,H]})",
             "the window: frames drawn, size, place, full screen, focus (answered in the window only)",
             [](const json&) -> json {
               throw DriverError("\"window\" is answered in the window only: a headless run has no window");
             }});
}

}  // namespace headless
