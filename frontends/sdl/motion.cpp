/*
 * Maps an animation state's name and its elapsed seconds to an offset, scale and alpha. MotionFor
 * picks the motion by looking for a word inside the name, and passes over to ReducedMotionFor when
 * motion is reduced, which changes alpha alone. Both are computed afresh from their arguments and
 * keep nothing between calls.
 */
#include "frontends/sdl/motion.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/easing.h"

namespace sdl {
namespace {

constexpr double kPopSeconds = 0.25;
constexpr double kFloatSeconds = 1.0;
constexpr double kBurstSeconds = 0.6;
constexpr double kBlinkPeriod = 1.2;
constexpr float kPopSmallest = 0.7f;
// A flying balloon bobs this many pixels up and down, once per period, and fades in.
constexpr double kBobPeriod = 1.6;
constexpr float kBobPixels = 8;
constexpr double kFadeInSeconds = 0.3;
// With reduced motion what would pop or move only fades, this quickly.
constexpr double kFadeSeconds = 0.15;

// The match is case-sensitive and finds the word anywhere. The first branch that matches wins, so
// a name holding both "Balloon" and "Show" moves as a balloon.
bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Clamped at both ends, so a state that outlasts its duration holds its final look.
float Progress(double elapsed, double duration) {
  return static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0));
}

}  // namespace

Motion ReducedMotionFor(std::string_view state, double elapsed) {
  Motion m;
  if (Has(state, "Balloon") || Has(state, "Open") || Has(state, "Show")) {
    m.alpha = Progress(elapsed, kFadeSeconds);
  } else if (Has(state, "Sparkle") || Has(state, "Burst")) {
    m.alpha = 0;
  } else if (Has(state, "Float")) {
    const float t = Progress(elapsed, kFloatSeconds);
    m.alpha = t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f;
  } else if (Has(state, "Close") || Has(state, "Hide")) {
    m.alpha = 1 - Progress(elapsed, kFadeSeconds);
  }
  return m;
}

Motion MotionFor(std::string_view state, double elapsed, float height, bool reduced) {
  if (reduced) return ReducedMotionFor(state, elapsed);
  Motion m;
  if (Has(state, "Balloon")) {
    // The game carries it across; the look adds the bob, small enough to stay on its collider.
    m.offset = {0, static_cast<float>(-kBobPixels * std::sin(2 * M_PI * elapsed / kBobPeriod))};
    m.alpha = Progress(elapsed, kFadeInSeconds);
  } else if (Has(state, "Blink")) {
    // Alpha swings between 1 at the start of a period and 0.35 halfway, at 0.6 s; it never goes
    // fully dark.
    const double phase = std::cos(2 * M_PI * elapsed / kBlinkPeriod);
    m.alpha = static_cast<float>(0.35 + 0.65 * (0.5 + 0.5 * phase));
  } else if (Has(state, "Sparkle") || Has(state, "Burst")) {
    const float t = Progress(elapsed, kBurstSeconds);
    // Grows from 0.5 to 1.3 times the size while fading out.
    m.scale = 0.5f + 0.8f * engine::Evaluate(engine::Ease::OutQuad, t);
    m.alpha = 1 - t * t;
  } else if (Has(state, "Float")) {
    const float t = Progress(elapsed, kFloatSeconds);
    // y points down, so the negative offset rises: a height of 50 ends 60 pixels up.
    m.offset = {0, -height * 1.2f * engine::Evaluate(engine::Ease::OutQuad, t)};
    // Opaque for the first 60% of the time, then a linear fade: t = 0.8 gives 1 - 0.2 / 0.4 = 0.5.
    m.alpha = t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f;
  } else if (Has(state, "Open") || Has(state, "Show")) {
    const float t = Progress(elapsed, kPopSeconds);
    // OutBack overshoots, so the scale briefly passes 1 before settling there.
    m.scale = kPopSmallest + (1 - kPopSmallest) * engine::Evaluate(engine::Ease::OutBack, t);
    m.alpha = engine::Evaluate(engine::Ease::OutQuad, t);
  } else if (Has(state, "Close") || Has(state, "Hide")) {
    const float t = Progress(elapsed, kPopSeconds);
    m.scale = 1 - (1 - kPopSmallest) * engine::Evaluate(engine::Ease::InQuad, t);
    m.alpha = 1 - t;
  }
  return m;
}

}  // namespace sdl
