#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

// Cash offers. For now it keeps the merge counts that open beds and the offer ranges, and
// records the offers the board makes; paying them (after a video) comes with the Cash pages.
class CashReward : public engine::BehaviourOf<CashReward> {
 public:
  ~CashReward() override;
  static CashReward* Instance;

  // Merge totals at which a bed opens.
  std::vector<std::int32_t> unlockKennelPoints;
  // Offer ranges (min, max) per Cash bracket: the per-merges offer and the level-up offer.
  std::vector<engine::Vec2> rewardRanges, levelUpRewardRanges;

  // One offer made by the board.
  struct Offer {
    engine::Vec2 range;
    bool show;  // with the cash reward pop-up
  };
  // Makes an offer drawn from `range`; `show` opens the cash reward pop-up.
  void RewardCash(engine::Vec2 range, bool show) { offers.push_back({range, show}); }
  std::vector<Offer> offers;

  void Awake() override { Instance = this; }
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;
};
