#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"

// The amounts page: a button per amount; pressing one shows Cash's progress toward it.
class WithdrawalPage : public engine::BehaviourOf<WithdrawalPage> {
 public:
  // The amount buttons; each prints its amount, a plain integer, on the text of child 0 of
  // its child 1.
  std::vector<engine::Button*> buttons;
  // Progress toward the amount pressed.
  engine::Slider* slider = nullptr;
  // The amount, the amount in Cash words, and Cash/amount.
  engine::Text *cashText = nullptr, *dollarText = nullptr, *sliderText = nullptr;

  // Shows the progress toward the amount printed on `btn`.
  void SetValues(engine::GameObject& btn);

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;
};
