#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontends/headless/scenario.h"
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

// What the window plays: timed steps, or a scenario of driver requests run one after another
// (see ScenarioPlayer). A file holds one kind or the other, never both.
struct InputScript {
  std::vector<ScriptStep> steps;
  std::optional<headless::Scenario> scenario;
};

// Reads a script of one JSON object per line; its first line decides the kind: a "cmd" makes
// it a scenario, else it is timed steps (put in time order). Lines that are empty or start
// with '#' are skipped; a bad line, or one of the other kind, gives nothing with `error`
// naming the file and line.
std::optional<InputScript> LoadInputScript(const std::filesystem::path& file, std::string* error);

}  // namespace sdl
