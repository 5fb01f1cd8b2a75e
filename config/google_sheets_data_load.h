#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"

// The remote tuning: the lists the sheets fill, read by their users, and the switch of the
// Cash features. The lists start empty; every reader treats a missing row as "no value".
class GoogleSheetsDataLoad : public engine::BehaviourOf<GoogleSheetsDataLoad> {
 public:
  ~GoogleSheetsDataLoad() override;
  static GoogleSheetsDataLoad* instance;

  // The Cash features (offers, new-cat pop-up, rate prompt) are on.
  bool adjustSDKOpen = false;
  // Per catalogue position: the shop row opened for buying, and for unlocking by video.
  std::vector<std::string> buyablePetLeves, unlockablePetLevels;
  // Rows "a,b": tiers by the number of Cash offers paid today.
  std::vector<std::string> dailyRewardsEarned;
  // Rows "min,max": per tier, the range of merges until a Cash offer.
  std::vector<std::string> perMerges;
  // Cash balance brackets, ascending.
  std::vector<std::int32_t> cashRewardAmountRange;
  // Per highest level: the level of cat a cat shower drops.
  std::vector<std::string> boostPetLevels;
  // Seconds between quick-buy refreshes.
  std::int32_t displayRefreshRate = 15;

  void Awake() override { instance = this; }
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;
};
