#pragma once

#include <functional>
#include <optional>
#include <string>

#include "frontends/headless/command_table.h"
#include "platform/app/start_time.h"
#include "scene/game_session.h"

// The driver's commands by kind. A front end adds the kinds it carries out the driver's way
// and replaces the commands it does its own way (the window turns touches into mouse events).
// A new command goes into the kind it belongs to, with its usage and summary, and into
// docs/automation.md.
namespace headless {

// What the driver asks of the process when a command ends the run. Failed: the game cannot
// go on (a reload could not load the scene); the process exits 1.
enum class DriverExit { None, Quit, Kill, Failed };

// A reload asked for: a new session on the same data folder in place of the running one, its
// wall clock started at `at` (unset: where the running session's clock stands).
struct ReloadRequest {
  std::optional<engine::StartTime> at;
};

// Draws the game as it is now into a PNG at `path` and gives its size; false with `error`
// set when it cannot. Empty when the front end cannot draw.
using Screenshotter =
    std::function<bool(const std::string& path, int& width, int& height, std::string& error)>;

// Reports every label of the game as drawn now (sdl::ReportLabels); false with `error` set
// when it cannot. Empty when the front end cannot draw.
using LabelReporter = std::function<bool(nlohmann::json& labels, std::string& error)>;

// advance, click, tap, drag, scroll, key, settle: time runs only in these, `stepsPerSecond`
// steps a second (settle paces them to the wall clock).
void AddTimeAndInputCommands(CommandTable& table, scene::GameSession& session, int stepsPerSecond);
// get, set, delete, keys: the stored entries; export-save, import-save: saves as files.
void AddStoreCommands(CommandTable& table, scene::GameSession& session);
// text, find, state, screenshot, labels: reading the game; `screenshotter` and `labels` are
// read when they are asked for, so they may be set later.
void AddInspectionCommands(CommandTable& table, scene::GameSession& session,
                           const Screenshotter& screenshotter, const LabelReporter& labels);
// enable: changes the scene at once (a component switched on or off).
void AddSceneCommands(CommandTable& table, scene::GameSession& session);
// pause, resume, quit, kill, reload: the application's lifecycle; quit and kill set `exit`,
// reload sets `reload`, which whoever owns the session carries out before replying. And
// window, which only the window answers (headless it is an error).
void AddLifecycleCommands(CommandTable& table, scene::GameSession& session, DriverExit& exit,
                          std::optional<ReloadRequest>& reload);

}  // namespace headless
