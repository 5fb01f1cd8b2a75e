#pragma once

#include "platform/engine/component.h"

// On the settings' sound button: its child "State" says "On" or "Off" as the sound is, and the
// button looks switched off (greyed) while the sound is off.
class SoundButton : public engine::BehaviourOf<SoundButton> {
 public:
  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh();
};
