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
  // Window size in screen pixels (the logical screen is letterboxed into it).
  int width = 540, height = 960;
  std::string title = "Purrmerge";
  // Scripted events played into the real window (see LoadInputScript); tests use it.
  std::filesystem::path inputScript;
  // Writes the game state to a file, for the script's "state" steps.
  std::function<void(const std::filesystem::path&)> writeState;
};

// Runs the game in a resizable window at 60 game steps a second until the window is
// closed, then quits the session (which saves). Losing the focus pauses the game (saving),
// regaining it resumes. Returns the process exit code.
int RunWindow(scene::GameSession& session, const WindowDef& def);

}  // namespace sdl
