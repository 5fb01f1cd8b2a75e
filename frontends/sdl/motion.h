#pragma once

#include <string_view>

#include "platform/engine/math.h"

namespace sdl {

// How an animator state changes the look of its object's subtree at one moment.
struct Motion {
  // Scale about the object's centre.
  float scale = 1;
  // Offset in logical pixels (y down).
  engine::Vec2 offset;
  // Opacity factor.
  float alpha = 1;
};

// The look of animator state `state`, `elapsed` game seconds after it was played, for an
// object `height` logical pixels tall. Names are matched by what they say: "...Open" or
// "...Show" pops in, "...Close" or "...Hide" pops out, "Floating..." rises and fades,
// "...Sparkle..." or "...Burst..." grows and fades, "...Blink..." pulses its opacity, "...Balloon..."
// bobs and fades in (the game moves the balloon itself); any other state leaves the object as
// it is.
// With `reduced` (the player's reduced motion) nothing moves, grows or pulses: pop-ups and the
// balloon fade in and out quickly, floating texts fade where they are, bursts are not shown.
Motion MotionFor(std::string_view state, double elapsed, float height, bool reduced = false);

}  // namespace sdl
