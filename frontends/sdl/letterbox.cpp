/*
 * Computes one uniform scale and offset between window and logical pixels, and converts points
 * both ways with it.
 */
#include "frontends/sdl/letterbox.h"

#include <algorithm>

namespace sdl {

Letterbox Letterbox::Fit(int windowW, int windowH, engine::Vec2 logicalSize) {
  Letterbox box;
  box.logical = logicalSize;
  // Leaves scale at 1, so WindowToLogical never divides by zero.
  if (windowW <= 0 || windowH <= 0 || logicalSize.x <= 0 || logicalSize.y <= 0) return box;
  // A 1080 x 1080 window with a 540 x 960 screen gives min(2, 1.125) = 1.125, x = 236.25 and y =
  // 0.
  box.scale = std::min(windowW / logicalSize.x, windowH / logicalSize.y);
  box.x = (windowW - logicalSize.x * box.scale) / 2;
  box.y = (windowH - logicalSize.y * box.scale) / 2;
  return box;
}

engine::Vec2 Letterbox::WindowToLogical(engine::Vec2 window) const {
  return {(window.x - x) / scale, (window.y - y) / scale};
}

engine::Vec2 Letterbox::LogicalToWindow(engine::Vec2 p) const { return {x + p.x * scale, y + p.y * scale}; }

bool Letterbox::OnScreen(engine::Vec2 p) const {
  return p.x >= 0 && p.y >= 0 && p.x <= logical.x && p.y <= logical.y;
}

}  // namespace sdl
