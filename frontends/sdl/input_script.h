#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace sdl {

// One scripted event for the window: at `at` seconds of the game's real time, do `action`:
// "down", "move", "up" (a mouse press at logical `x`, `y`), "key" (`key` pressed and
// released), "screenshot" (the window's pixels to `path`), "state" (the game state to
// `path`) or "quit" (as closing the window).
struct ScriptStep {
  double at = 0;
  std::string action;
  engine::Vec2 point;
  std::string key;
  std::string path;
};

// Reads a script of one JSON object per line, in time order. Lines that are empty or start
// with '#' are skipped; a bad line stops with `error` naming it.
std::vector<ScriptStep> LoadInputScript(const std::filesystem::path& file, std::string* error);

}  // namespace sdl
