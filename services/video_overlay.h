#pragma once

#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"

// The simulated advertising SDK's video, drawn by the game: a full-screen overlay with a
// countdown while the video plays, and a close button that ends it without its reward. A
// real SDK draws its own video and this stays hidden.
class VideoOverlay : public engine::BehaviourOf<VideoOverlay> {
 public:
  // The overlay's panel, shown while a video plays.
  engine::GameObject* panel = nullptr;
  // Whole seconds left.
  engine::Text* countdownText = nullptr;

  // The close button: the video ends and its reward is forfeited.
  void Close();
  // Seconds left of the video on show, or a negative number when none plays.
  double secondsLeft() const { return secondsLeft_; }

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void Methods(engine::MethodTable& t) override;

 private:
  double secondsLeft_ = -1;
};
