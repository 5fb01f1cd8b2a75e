#pragma once

#include "platform/engine/component.h"

// On the label under the balance: what the cats on the board earn a second ("+1.23K/s"),
// doubled while double income runs.
class IncomeRate : public engine::BehaviourOf<IncomeRate> {
 public:
  // Listens for board changes and refreshes once a second besides (a tuning sheet may change
  // what a level earns without touching the board).
  void Awake() override;
  void Update() override;

 private:
  // Summing every cat's income is the costly part, so it runs only when the figure may differ.
  bool stale_ = true;
  bool doubled_ = false;
};
