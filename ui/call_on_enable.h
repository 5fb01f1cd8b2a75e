#pragma once

#include "platform/engine/component.h"

class SpinReward;

// On the spin page: each time it is shown, the wheel's page refresh runs (the bars and
// figures of the pieces collected).
class CallOnEnable : public engine::BehaviourOf<CallOnEnable> {
 public:
  SpinReward* spin = nullptr;

  void OnEnable() override;
  void VisitFields(engine::FieldVisitor& v) override;
};
