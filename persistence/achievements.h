#pragma once

#include <cstdint>

#include "core/achievement_counters.h"
#include "platform/engine/component.h"

// Achievement and daily-task progress. For now it holds the counters and hears what
// advances them (purchases and merges); the panel, its claims and their storage grow here.
class Achievements : public engine::BehaviourOf<Achievements>, public core::AchievementCounters {
 public:
  ~Achievements() override;
  static Achievements* instance;

  void SaveAchievements() {}
  void LoadAchievements() {}
  void SaveDailyTasks() {}
  void LoadDailyTasks() {}

  void Awake() override;
  void OnDestroy() override;
};
