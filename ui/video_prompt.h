#pragma once

#include "platform/engine/component.h"

// On a button whose bonus is paid for with a rewarded video: its play icon (the child named
// "PlayIcon") shows only while a video will really play. Below the video threshold of Cash the
// bonus comes at once, and the button must not promise a video.
class VideoPrompt : public engine::BehaviourOf<VideoPrompt> {
 public:
  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh();
};
