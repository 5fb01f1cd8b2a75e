#pragma once

#include "platform/engine/component.h"

// Marks the interface busy while its panel is shown: a tenth of a second (game time) after
// the panel shows, touches on cats are ignored (Navigation's `uiEnabled`); when it hides they
// count again at once. A panel hidden within that tenth never marks it.
class DisableInteractability : public engine::BehaviourOf<DisableInteractability> {
 public:
  void OnEnable() override;
  void OnDisable() override;
};
