#pragma once

#include <array>
#include <cstdint>

#include "core/achievement_counters.h"
#include "platform/engine/component.h"
#include "platform/ui/widgets.h"

// The achievements and daily-tasks panels: fifteen lifetime achievements and four daily tasks,
// each a counter (core::AchievementCounters) shown as count/target, and a claim button that
// becomes pressable once the counter reaches its target and its reward has not been claimed.
// It hears what advances the counters (purchases, merges, gifts); the persistence controller
// saves and restores them.
class Achievements : public engine::BehaviourOf<Achievements>, public core::AchievementCounters {
 public:
  ~Achievements() override;
  static Achievements* instance;

  // One entry per counter, achievements first (table order), then the daily tasks (daily
  // login, buy 10 cats, merge 20 cats, get 30 cats).
  static constexpr std::size_t kCounters = 19;
  static constexpr std::size_t kAchievements = 15;
  // The labels (count/target) and the claim buttons, set by the scene.
  std::array<engine::Text*, kCounters> labels{};
  std::array<engine::Button*, kCounters> buttons{};

  // Redraws the achievement labels and enables the buttons of the claimable ones.
  void CheckAchievements();
  // The same for the daily tasks.
  void CheckDailyTasks();

  // One counter of the panel: its field, its target, and where it is stored and claimed.
  struct Row {
    std::int32_t core::AchievementCounters::*counter;
    std::int32_t target;
    const char* labelField;
    const char* buttonField;
  };
  static const std::array<Row, kCounters>& Rows();
  // The stored key of counter `i` and of its claim flag (names from the scene's key table).
  static std::string CounterKey(std::size_t i);
  static std::string ClaimKey(std::size_t i);
  // Whether counter `i` has reached its target and its reward was not claimed yet.
  bool Claimable(std::size_t i) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void Check(std::size_t from, std::size_t to);
};
