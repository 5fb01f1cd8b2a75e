#pragma once

#include "cashout/withdrawal_page_2.h"
#include "platform/engine/component.h"

// Keeps the withdrawal page's orders current while the page is hidden: whenever Cash or a
// countdown changes (core::WithdrawalsChanged) it refreshes the page, which writes each stage
// target the moment it is reached. The page itself wakes only when first shown, so it cannot
// listen for itself until then.
class WithdrawalsWatch : public engine::BehaviourOf<WithdrawalsWatch> {
 public:
  // The page to refresh.
  WithdrawalPage_2* page = nullptr;

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;
};
