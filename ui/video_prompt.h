#pragma once

#include <optional>

#include "platform/engine/component.h"

// On a button whose bonus is paid for with a rewarded video: its play icon (the child named
// "PlayIcon") shows only while a video will really play. Below the video threshold of Cash the
// bonus comes at once, and the button must not promise a video; its "Label" then moves to the
// middle, so no gap is left where the icon would be.
class VideoPrompt : public engine::BehaviourOf<VideoPrompt> {
 public:
  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh();
  // Where the scene put the label beside the icon.
  std::optional<float> labelX_;
};
