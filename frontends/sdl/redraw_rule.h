#pragma once

#include <cstdint>
#include <limits>

#include "frontends/sdl/frame_signature.h"

namespace sdl {

// Which of the window's frames are drawn. The game steps at its rate either way; a frame is
// drawn when its picture differs from the last one drawn (its signature), while the picture
// moves by itself and once more when it stops, and when something outside the picture needs it
// (the window exposed or resized). While the window has no focus at most one frame is drawn
// every `unfocusedInterval` seconds; while it is minimised or hidden none is. A frame that is
// required (the first, or one a script reads) is drawn regardless.
class RedrawRule {
 public:
  explicit RedrawRule(double unfocusedInterval = 0.1) : unfocusedInterval_(unfocusedInterval) {}

  // The picture on screen can no longer be trusted (exposed, resized, shown again).
  void Invalidate() { stale_ = true; }
  // Whether the picture on screen must be drawn again whatever it shows.
  bool stale() const { return stale_; }
  // Whether to draw the frame of `frame` now; `now` is wall time in seconds.
  bool ShouldDraw(const FrameSignature& frame, double now, bool focused, bool visible, bool required) const {
    const bool changed = stale_ || frame.hash != last_ || frame.moving || lastMoving_;
    if (required) return true;
    if (!changed || !visible) return false;
    return focused || now - lastAt_ >= unfocusedInterval_;
  }
  // The frame of `frame` was drawn at `now`.
  void Drawn(const FrameSignature& frame, double now) {
    stale_ = false;
    last_ = frame.hash;
    lastMoving_ = frame.moving;
    lastAt_ = now;
  }

 private:
  double unfocusedInterval_;
  bool stale_ = true;
  std::uint64_t last_ = 0;
  bool lastMoving_ = false;
  double lastAt_ = -std::numeric_limits<double>::infinity();
};

}  // namespace sdl
