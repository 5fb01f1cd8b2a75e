#pragma once

#include "platform/engine/component.h"

// On the sell zone: while a cat is held, its child "Target" shows what dropping the cat there
// fetches (its "Label/Price"); after a sale its child "Gained" rises with the amount.
class SellTarget : public engine::BehaviourOf<SellTarget> {
 public:
  void Awake() override;
  void Update() override;
};
