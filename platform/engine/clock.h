#pragma once

#include <cstdint>

namespace engine {

// Game time follows the time scale; real time does not. Advanced once per frame by the
// frame loop with the frame's real duration; nothing reads the wall clock.
class Clock {
 public:
  // Game seconds since the scene started (stops while the time scale is 0).
  double time() const { return time_; }
  // Real seconds since the scene started.
  double realTime() const { return realTime_; }
  double deltaTime() const { return deltaTime_; }
  double realDeltaTime() const { return realDeltaTime_; }
  std::int64_t frameCount() const { return frameCount_; }

  // Global speed of game time: 1 runs, 0 pauses. Negative values are treated as 0.
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }

  // Starts a frame of `realSeconds`.
  void Advance(double realSeconds) {
    if (!(realSeconds > 0)) realSeconds = 0;  // also NaN
    realDeltaTime_ = realSeconds;
    deltaTime_ = realSeconds * timeScale_;
    realTime_ += realSeconds;
    time_ += deltaTime_;
    ++frameCount_;
  }

 private:
  double time_ = 0, realTime_ = 0, deltaTime_ = 0, realDeltaTime_ = 0;
  float timeScale_ = 1;
  std::int64_t frameCount_ = 0;
};

}  // namespace engine
