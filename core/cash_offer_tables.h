#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace core {

// The scene's tables of the Cash offers, kept by the cash reward controller: the merge
// totals at which a bed opens, and per Cash bracket the (min, max) range of the offer with
// the pop-up and of the silent level-up offer. Merges read them and the tuning loader fills
// the ranges from its sheet, through `current`.
struct CashOfferTables {
  virtual ~CashOfferTables() = default;
  std::vector<std::int32_t> unlockKennelPoints;
  std::vector<engine::Vec2> rewardRanges, levelUpRewardRanges;

  // The live one, or null in a scene without Cash offers.
  inline static CashOfferTables* current = nullptr;
};

}  // namespace core
