#pragma once

#include <cstdint>

#include "platform/engine/component.h"

// Achievement and daily-task progress. For now it holds the counters that buying advances;
// the panel, its claims and their storage grow here.
class Achievements : public engine::BehaviourOf<Achievements> {
 public:
  ~Achievements() override;
  static Achievements* instance;

  // Achievement counters.
  std::int32_t buy50Cats = 0, merge1200Times = 0, unlockCatLevel10 = 0;
  std::int32_t collect50Level3Cats = 0, collect50Level6Cats = 0, collect50Level9Cats = 0, collect50Level12Cats = 0,
               collect50Level15Cats = 0, collect50Level18Cats = 0, collect50Level20Cats = 0, collect30Level30Cats = 0,
               collect30Level35Cats = 0, collect30Level42Cats = 0, collect20Level50Cats = 0;
  // Daily-task counters.
  std::int32_t buy10Cats = 0, merge20Cats = 0, get30Cats = 0;

  void SaveAchievements() {}
  void LoadAchievements() {}
  void SaveDailyTasks() {}
  void LoadDailyTasks() {}

  void Awake() override { instance = this; }
  void OnDestroy() override;
};
