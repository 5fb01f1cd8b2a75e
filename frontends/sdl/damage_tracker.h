#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "frontends/sdl/draw_list.h"
#include "frontends/sdl/renderer.h"

namespace sdl {

// What one frame draws again.
struct Damage {
  // The whole frame (the first, after a resize, or when most of it changed).
  bool full = false;
  // Otherwise these rectangles of the target, in pixels, apart from each other.
  std::vector<SDL_Rect> rects;
  // Pixels in `rects` (the whole target's for a full frame).
  std::int64_t pixels = 0;
};

// Compares each frame's draw list with the last one drawn, item by item, and says where the
// picture changed: where an item appeared, went, or looks different now (both where it was and
// where it is), where a board effect or a pulsing glow runs, and once more where an item
// changed in the frame before (so what was drawn in passing, at a size between two, is drawn
// at rest). Everything else on the target is the last frame's and stays as it is.
class DamageTracker {
 public:
  // The next frame's damage for a target of `width` x `height` pixels; `reaches` gets the
  // pixels each item can touch (for Renderer::DrawAreas).
  Damage Next(const std::vector<DrawItem>& items, const Overlay& overlay, const Letterbox& box,
              Renderer& renderer, int width, int height, std::vector<SDL_Rect>& reaches);
  // The target no longer holds the last frame: the next one is drawn whole.
  void Invalidate() { valid_ = false; }

 private:
  struct Mark {
    std::uint64_t key = 0;
    SDL_Rect reach{};
    bool changed = false;
  };
  bool valid_ = false;
  int width_ = 0, height_ = 0;
  std::unordered_map<const void*, Mark> marks_;
  std::vector<SDL_Rect> overlay_;
};

// Joins rectangles that overlap or nearly touch, so none is drawn twice: the result covers the
// same pixels (and a little more), as rectangles apart from each other, cut to the target.
std::vector<SDL_Rect> MergeRects(std::vector<SDL_Rect> rects, int width, int height);

}  // namespace sdl
