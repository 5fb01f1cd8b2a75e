#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "frontends/sdl/input_script.h"
#include "frontends/sdl/window.h"

namespace sdl {

// Feeds timed script steps into SDL's event queue at their time, so they take the same path
// as a player's.
class TimedScriptPlayer {
 public:
  // `writeState` writes the game state for "state" steps (may be empty).
  TimedScriptPlayer(std::vector<ScriptStep> steps,
                    std::function<void(const std::filesystem::path&)> writeState)
      : steps_(std::move(steps)), writeState_(std::move(writeState)) {}

  // Queues the events due at `now`; steps that read the screen wait for `AfterPaint`.
  void Due(double now, const Window& w);
  // Screenshots and state dumps of the frame just drawn.
  void AfterPaint(const Window& w);
  // A step waits for the next drawn frame.
  bool wantsFrame() const { return !afterPaint_.empty(); }

 private:
  std::vector<ScriptStep> steps_;
  std::function<void(const std::filesystem::path&)> writeState_;
  std::size_t next_ = 0;
  std::vector<ScriptStep> afterPaint_;
};

}  // namespace sdl
