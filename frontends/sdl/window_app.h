#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "frontends/sdl/painter.h"
#include "scene/game_session.h"

namespace sdl {

// How the window opens.
struct WindowDef {
  AssetDirs dirs;
  // Size of a new window in screen pixels (the logical screen is letterboxed into it); shrunk to
  // fit a smaller display.
  int width = 540, height = 960;
  // Where the window keeps its size, place and full-screen state from one run to the next;
  // empty: nowhere, every window opens as new.
  std::filesystem::path placementFile;
  std::string title = "Purrmerge";
  // Scripted input played into the real window: timed events or a scenario of driver
  // requests (see LoadInputScript); tests use it.
  std::filesystem::path inputScript;
  // Where a scenario's replies go, one JSON line each; empty: nowhere.
  std::filesystem::path scriptReplies;
  // Writes the game state to a file, for the script's "state" steps.
  std::function<void(const std::filesystem::path&)> writeState;
};

// Runs the game in a resizable window at 60 game steps a second until the window is closed
// (or the player confirms quitting), then quits the session (which saves). Losing the focus
// pauses the game (saving), regaining it resumes. A frame is drawn only when the picture
// changed (see RedrawRule). F11 and Alt+Enter switch to full screen and back; the window opens
// as it was left (`placementFile`). Returns the process exit code: 1 when the input script
// cannot be read or a scenario command failed.
int RunWindow(scene::GameSession& session, const WindowDef& def);

}  // namespace sdl
