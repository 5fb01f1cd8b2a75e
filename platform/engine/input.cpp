/*
 * Buffers touch and key events until BeginFrame turns them into one frame's state, and converts
 * between screen pixels and world units.
 */
#include "platform/engine/input.h"

namespace engine {

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
  // With the default camera this is 1920 / 960 = 2, so pixel (540, 0) maps to (540, 960), the top
  // right corner.
  const float unitsPerPixel = worldHeight / screenSize.y;
  return {center.x + (screen.x - screenSize.x / 2) * unitsPerPixel,
          center.y - (screen.y - screenSize.y / 2) * unitsPerPixel};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
  const float pixelsPerUnit = screenSize.y / worldHeight;
  return {screenSize.x / 2 + (world.x - center.x) * pixelsPerUnit,
          screenSize.y / 2 - (world.y - center.y) * pixelsPerUnit};
}

void Input::TouchDown(Vec2 screen) {
  touching_ = true;
  position_ = screen;
  pending_.began = screen;
  pending_.ended = false;
}

void Input::TouchMove(Vec2 screen) {
  if (touching_) position_ = screen;
}

void Input::TouchUp() {
  if (!touching_) return;
  touching_ = false;
  pending_.ended = true;
}

void Input::KeyDown(const std::string& key) { pendingDown_.insert(key); }
void Input::KeyUp(const std::string& key) { pendingUp_.insert(key); }

Input::FrameTouches Input::BeginFrame() {
  down_.clear();
  up_.clear();
  // A key already held fails the insert, so repeated down events don't count as new presses.
  for (const auto& key : pendingDown_)
    if (held_.insert(key).second) down_.insert(key);
  // A key pressed and released within one frame reports both down and up, but isn't held.
  for (const auto& key : pendingUp_)
    if (held_.erase(key) || down_.count(key)) up_.insert(key);
  pendingDown_.clear();
  pendingUp_.clear();
  FrameTouches frame = pending_;
  pending_ = {};
  return frame;
}

}  // namespace engine
