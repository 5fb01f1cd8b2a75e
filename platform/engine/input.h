#pragma once

#include <optional>
#include <set>
#include <string>

#include "platform/engine/math.h"

namespace engine {

class GameObject;

// Maps screen pixels (origin top left, y down) to world units (origin at the camera's
// centre, y up) for a portrait view of fixed world height.
struct Camera {
  Vec2 center;
  // World units from the bottom to the top of the view.
  float worldHeight = 1920;
  // Width over height of the view.
  float aspect = 0.5625f;
  // Size of the screen in pixels.
  Vec2 screenSize{540, 960};
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec2 world) const;
};

// Touch and keyboard state. Front ends and the driver feed events; the scene turns them
// into collider touches at the start of the next frame.
class Input {
 public:
  void TouchDown(Vec2 screen);
  void TouchMove(Vec2 screen);
  void TouchUp();
  void KeyDown(const std::string& key);
  void KeyUp(const std::string& key);

  bool touching() const { return touching_; }
  Vec2 touchPosition() const { return position_; }
  // Held this frame.
  bool GetKey(const std::string& key) const { return held_.count(key) != 0; }
  // Pressed this frame.
  bool GetKeyDown(const std::string& key) const { return down_.count(key) != 0; }
  bool GetKeyUp(const std::string& key) const { return up_.count(key) != 0; }

  // The scene's side: the events of the frame that starts now.
  struct FrameTouches {
    std::optional<Vec2> began;
    bool ended = false;
  };
  FrameTouches BeginFrame();

 private:
  bool touching_ = false;
  Vec2 position_;
  FrameTouches pending_;
  std::set<std::string> held_, down_, up_, pendingDown_, pendingUp_;
};

}  // namespace engine
