#pragma once

#include <cstdint>

#include "platform/engine/component.h"

// Achievement and daily-task progress. For now it holds the counters that buying advances;
// the panel, its claims and their storage grow here.
class Achievements : public engine::BehaviourOf<Achievements> {
 public:
  ~Achievements() override;
  static Achievements* instance;

  std::int32_t buy50Cats = 0;
  std::int32_t buy10Cats = 0;

  void SaveAchievements() {}
  void LoadAchievements() {}
  void SaveDailyTasks() {}
  void LoadDailyTasks() {}

  void Awake() override { instance = this; }
  void OnDestroy() override;
};
