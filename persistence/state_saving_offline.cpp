// The offline reward: what the last save left, the check 5 seconds after the start, the
// pop-up's label.
#include <spdlog/spdlog.h>

#include "config/google_sheets_data_load.h"
#include "core/game_events.h"
#include "core/game_handler.h"
#include "core/points_reward.h"
#include "persistence/state_saving.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"

namespace {
constexpr const char* kPointsSheet = "General_Values";
// Seconds away counted for a start on another day of the month, however long the absence.
constexpr std::int64_t kAnotherDay = 86400;
// Less time away than this pays nothing (a quick restart).
constexpr std::int64_t kMinimumAway = 3;
}  // namespace

void StateSaving::RememberLastSave() {
  const store::KeyValueStore& kv = *services().store;
  lastSave_.dated = kv.HasKey(HOUR) && kv.HasKey(MINUTE) && kv.HasKey(SECOND) && kv.HasKey(DAY);
  lastSave_.hour = kv.GetInt(HOUR, 0);
  lastSave_.minute = kv.GetInt(MINUTE, 0);
  lastSave_.second = kv.GetInt(SECOND, 0);
  lastSave_.day = kv.GetInt(DAY, 0);
  lastSave_.income = kv.GetString(INCOME_PER_SECOND, "");
}

bool StateSaving::OfflineTuningArrived() const {
  const GoogleSheetsDataLoad* tuning = GoogleSheetsDataLoad::instance;
  // Without the loader, or in a run that downloads nothing, what the lists hold now is all
  // they will ever hold.
  if (!tuning || !services().http) return true;
  return tuning->downloadsDone.contains(kPointsSheet);
}

void StateSaving::LoadIncomeGeneratedAfterPassedTime() {
  if (offlineChecked_) return;  // once per start
  if (!OfflineTuningArrived()) {
    // Run now, it would find no reward list; and once the first autosave rewrote the time,
    // the next start would find no time away either.
    if (!offlineWaiting_) spdlog::info("offline income waits for the {} sheet", kPointsSheet);
    offlineWaiting_ = true;
    return;
  }
  offlineWaiting_ = false;
  offlineChecked_ = true;
  PayOfflineIncome();
}

void StateSaving::PayOfflineIncome() {
  if (!lastSave_.dated || !services().wallClock) return;
  const engine::LocalDateTime now = services().wallClock->LocalNow();
  // Only the day of the month is compared: another day counts one full day away, and the same
  // day of a later month counts the clock times' difference (negative when earlier). The stored
  // times are widened first: a damaged one (-2147483648) must not overflow the subtraction.
  const auto diff = [](std::int32_t a, std::int32_t b) { return std::int64_t{a} - std::int64_t{b}; };
  const std::int64_t away = now.day == lastSave_.day ? diff(now.hour, lastSave_.hour) * 3600 +
                                                           diff(now.minute, lastSave_.minute) * 60 +
                                                           diff(now.second, lastSave_.second)
                                                     : kAnotherDay;
  if (away < kMinimumAway) return;
  x1 = core::AmountFromInt64(away);
  if (const auto income = core::ParseAmount(lastSave_.income)) {
    x2 = *income;
  } else {
    // Only the pop-up depends on it.
    x2 = 0;
    if (!lastSave_.income.empty())
      spdlog::warn("the saved income per second \"{}\" is not an amount; taken as 0", lastSave_.income);
  }
  static const std::vector<std::string> kNone;
  const GoogleSheetsDataLoad* tuning = GoogleSheetsDataLoad::instance;
  std::string why;
  const auto reward = core::PointsForLevel(tuning ? tuning->randomPointsRewarded : kNone,
                                           services().store->GetInt("HighestLevel", 1), why);
  if (!reward) {
    spdlog::warn("offline income: {}; nothing paid", why);
    return;
  }
  y = *reward;
  UpdateCurrencyText(y);
  if (GameHandler::instance) GameHandler::instance->UpdateCurrency(y);
  offlineRewardPaid = y;
  if (x2 * x1 > 0) {
    offlinePopUpAsked = true;
    events().Publish(core::IdleMoneyDue{});  // its pop-up opens, when the calendar allows it
  }
}

void StateSaving::UpdateCurrencyText(const core::Amount& totalCurrency) {
  if (idleMoneyText) idleMoneyText->text = core::AbbreviateWhole(totalCurrency);
}
