#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "frontends/sdl/asset_dirs.h"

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
  // Draws only what changed into the kept frame; false draws every frame whole (for measuring
  // the difference).
  bool keepFrames = true;
  // Writes the game state to a file, for the script's "state" steps.
  std::function<void(const std::filesystem::path&)> writeState;
};

}  // namespace sdl
