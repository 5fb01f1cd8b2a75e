#include "frontends/headless/headless_runner.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace headless {

void HeadlessRunner::RunFor(double seconds) {
  const long long steps = std::llround(seconds * stepsPerSecond_);
  const double step = 1.0 / stepsPerSecond_;
  for (long long i = 0; i < steps && !session_.quitRequested(); ++i) session_.Step(step);
  session_.Quit();
}

void HeadlessRunner::RunRealtime(const std::atomic<bool>& stop) {
  // The front end paces the virtual clock to the wall clock; the game itself never reads it.
  using clock = std::chrono::steady_clock;
  const auto step = std::chrono::duration<double>(1.0 / stepsPerSecond_);
  auto next = clock::now();
  while (!stop.load() && !session_.quitRequested()) {
    session_.Step(step.count());
    next += std::chrono::duration_cast<clock::duration>(step);
    std::this_thread::sleep_until(next);
  }
  session_.Quit();
}

}  // namespace headless
