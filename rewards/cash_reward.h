#pragma once

#include <cstdint>
#include <vector>

#include "core/cash_offer_tables.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

// Cash offers. For now it keeps the tables of the offers (the merge counts that open beds
// and the offer ranges by Cash bracket, core::CashOfferTables) and records the offers merges
// earn; paying them (after a video) comes with the Cash pages.
class CashReward : public engine::BehaviourOf<CashReward>, public core::CashOfferTables {
 public:
  ~CashReward() override;
  static CashReward* Instance;

  // One offer made by the board.
  struct Offer {
    engine::Vec2 range;
    bool show;  // with the cash reward pop-up
  };
  // Makes an offer drawn from `range`; `show` opens the cash reward pop-up.
  void RewardCash(engine::Vec2 range, bool show) { offers.push_back({range, show}); }
  std::vector<Offer> offers;

  void Awake() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;
};
