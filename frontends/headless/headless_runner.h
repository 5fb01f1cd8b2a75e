#pragma once

#include <atomic>

#include "scene/game_session.h"

namespace headless {

// Runs the game without a window on a virtual clock of fixed steps.
class HeadlessRunner {
 public:
  HeadlessRunner(scene::GameSession& session, int stepsPerSecond)
      : session_(session), stepsPerSecond_(stepsPerSecond) {}

  // Runs `seconds` of game play as fast as the machine allows, then quits (saving); ends sooner
  // when the player asks to quit.
  void RunFor(double seconds);
  // Runs in step with the wall clock until `stop` becomes true or the player asks to quit, then
  // quits (saving).
  void RunRealtime(const std::atomic<bool>& stop);

 private:
  scene::GameSession& session_;
  int stepsPerSecond_;
};

}  // namespace headless
