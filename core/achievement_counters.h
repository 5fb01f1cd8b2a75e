#pragma once

#include <cstdint>

namespace core {

// The achievement and daily-task counters. The achievements panel keeps them (it shows,
// saves and restores them); the game controller's counting rules advance them through
// `current`.
struct AchievementCounters {
  virtual ~AchievementCounters() = default;
  // Achievements.
  std::int32_t unlockCatLevel10 = 0, buy50Cats = 0, merge1200Times = 0, open40GiftBoxes = 0,
               collect50Level3Cats = 0, collect50Level6Cats = 0, collect50Level9Cats = 0,
               collect50Level12Cats = 0, collect50Level15Cats = 0, collect50Level18Cats = 0,
               collect50Level20Cats = 0, collect30Level30Cats = 0, collect30Level35Cats = 0,
               collect30Level42Cats = 0, collect20Level50Cats = 0;
  // Daily tasks.
  std::int32_t buy10Cats = 0, merge20Cats = 0, get30Cats = 0, dailyLogin = 0;

  // The live one, or null in a scene without the panel.
  inline static AchievementCounters* current = nullptr;
};

}  // namespace core
