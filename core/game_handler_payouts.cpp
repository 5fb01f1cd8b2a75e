// Counting merges toward achievements and daily tasks, and the Cash offers of auto-merges.
#include <spdlog/spdlog.h>

#include "config/google_sheets_data_load.h"
#include "core/achievement_counters.h"
#include "core/game_events.h"
#include "core/game_handler.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"

namespace {

// Adds one to a counter still below its target.
void Advance(std::int32_t& counter, std::int32_t target) {
  if (counter != target) ++counter;
}

}  // namespace

void GameHandler::UpdateDailyTasks() {
  core::AchievementCounters* a = core::AchievementCounters::current;
  if (!a) return;
  Advance(a->merge20Cats, 20);
  Advance(a->get30Cats, 30);
}

void GameHandler::UpdateAchievements(std::int32_t index) {
  core::AchievementCounters* a = core::AchievementCounters::current;
  if (!a) return;
  Advance(a->merge1200Times, 1200);
  struct Row {
    std::int32_t position;
    std::int32_t core::AchievementCounters::*counter;
    std::int32_t target;
  };
  static constexpr Row kRows[] = {
      {2, &core::AchievementCounters::collect50Level3Cats, 50},
      {5, &core::AchievementCounters::collect50Level6Cats, 50},
      {8, &core::AchievementCounters::collect50Level9Cats, 50},
      {9, &core::AchievementCounters::unlockCatLevel10, 1},
      {11, &core::AchievementCounters::collect50Level12Cats, 50},
      {14, &core::AchievementCounters::collect50Level15Cats, 50},
      {17, &core::AchievementCounters::collect50Level18Cats, 50},
      {19, &core::AchievementCounters::collect50Level20Cats, 50},
      {29, &core::AchievementCounters::collect30Level30Cats, 30},
      {34, &core::AchievementCounters::collect30Level35Cats, 30},
      {41, &core::AchievementCounters::collect30Level42Cats, 30},
      {49, &core::AchievementCounters::collect20Level50Cats, 20},
  };
  for (const Row& row : kRows)
    if (row.position == index) Advance(a->*row.counter, row.target);
}

void GameHandler::GiveCashReward(bool show) {
  GoogleSheetsDataLoad* tuning = GoogleSheetsDataLoad::instance;
  if (numberOfMerges == 0 || !tuning) return;
  const std::int32_t t = services().store->GetInt("TimesCashRewardedToday", 0);
  const auto& tiers = tuning->dailyRewardsEarned;
  const auto row0 = tiers.size() > 0 ? core::ParsePair(tiers[0]) : std::nullopt;
  const auto row1 = tiers.size() > 1 ? core::ParsePair(tiers[1]) : std::nullopt;
  // Malformed or missing tiers end the offer at the first row the gate needs.
  if (!row0) return;
  if (!(t <= row0->second)) {
    if (!row1) return;
    if (!(t <= row1->second) && t <= row1->first) return;
  }
  const auto range = tuning->perMerges.empty() ? std::nullopt : core::ParsePair(tuning->perMerges[0]);
  if (!range) return;
  const std::int32_t r = services().random.Range(range->first, range->second);
  if (r != 0 && numberOfMerges % r == 0) {
    RewardCash(show);
  } else if (!show) {
    RewardCash(false);
  }
}

void GameHandler::RewardCash(bool show) {
  GoogleSheetsDataLoad* tuning = GoogleSheetsDataLoad::instance;
  if (!tuning) return;
  const float balance = services().store->GetFloat("Cash", 0);
  const auto& brackets = tuning->cashRewardAmountRange;
  for (std::size_t i = 0; i < brackets.size(); ++i) {
    if (!(balance <= static_cast<float>(brackets[i]))) continue;
    // The cash reward controller makes the offer from this bracket's range.
    events().Publish(core::CashOfferDue{i, show});
    return;
  }
}
