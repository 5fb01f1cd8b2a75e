#pragma once

namespace sdl {

// Turns wall-clock frame times into a whole number of fixed game steps. Time left over is
// carried to the next frame; after a stall (a dragged window, a breakpoint) at most
// `maxSteps` run and the rest is dropped, so the game slows down instead of spiralling.
class FixedStep {
 public:
  explicit FixedStep(double step = 1.0 / 60, int maxSteps = 5) : step_(step), maxSteps_(maxSteps) {}

  // Adds a frame of `elapsed` wall seconds; returns how many steps to run now.
  int Advance(double elapsed) {
    if (!(elapsed > 0)) return 0;
    accumulator_ += elapsed;
    int steps = 0;
    while (accumulator_ >= step_ && steps < maxSteps_) {
      accumulator_ -= step_;
      ++steps;
    }
    if (steps == maxSteps_ && accumulator_ >= step_) accumulator_ = 0;
    return steps;
  }
  double step() const { return step_; }
  // Time carried over, 0 <= carry < step.
  double carry() const { return accumulator_; }

 private:
  double step_;
  int maxSteps_;
  double accumulator_ = 0;
};

}  // namespace sdl
