#pragma once

#include "platform/engine/math.h"

namespace sdl {

// Where the portrait logical screen lands inside a window of any size: centred, aspect kept,
// bars on the sides that do not fit.
struct Letterbox {
  // Window pixels of the logical screen's top left corner.
  float x = 0, y = 0;
  // Window pixels per logical pixel.
  float scale = 1;
  // Size of the logical screen (the camera's screen size).
  engine::Vec2 logical{540, 960};

  // The largest centred fit of `logicalSize` into a window of `windowW` x `windowH` pixels.
  static Letterbox Fit(int windowW, int windowH, engine::Vec2 logicalSize);
  // Window pixels to logical pixels (may fall outside the logical screen).
  engine::Vec2 WindowToLogical(engine::Vec2 window) const;
  // Logical pixels to window pixels.
  engine::Vec2 LogicalToWindow(engine::Vec2 logicalPoint) const;
  // Whether a logical point lies on the logical screen (not on a bar).
  bool OnScreen(engine::Vec2 logicalPoint) const;
};

}  // namespace sdl
