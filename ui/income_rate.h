#pragma once

#include "platform/engine/component.h"

// On the label under the balance: what the cats on the board earn a second ("+1.23K/s"),
// doubled while double income runs.
class IncomeRate : public engine::BehaviourOf<IncomeRate> {
 public:
  void Update() override;
};
