/*
 * Turns game events and frame time into stored lifetime totals. Awake reads the saved time and
 * coins and subscribes to the events; Start then lets coins count and records the day. Event
 * counts go to the store at once, while time and coins gather in memory until Save, which Update,
 * pause and quit all call.
 */
#include "persistence/statistics.h"

#include <limits>

#include "core/game_events.h"
#include "platform/app/wall_clock.h"
#include "platform/engine/scene.h"
#include "platform/engine/services.h"
#include "platform/store/key_value_store.h"
#include "platform/store/saturating_count.h"

namespace {
constexpr double kSaveEvery = 15;
}  // namespace

Statistics* Statistics::instance = nullptr;

Statistics::~Statistics() {
  // The check keeps a newer object registered when an older one goes away after it.
  if (instance == this) instance = nullptr;
}

void Statistics::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Statistics::Awake() {
  instance = this;
  store::KeyValueStore& kv = *services().store;
  // A negative stored time, a coin text that is no amount and a negative amount all become 0.
  storedSeconds_ = std::max(0, kv.GetInt(kSecondsPlayed, 0));
  coins_ = core::ParseAmount(kv.GetString(kCoinsEarned, "0")).value_or(0);
  if (coins_ < 0) coins_ = 0;
  auto count = [this](std::string_view key) { store::AddToCount(*services().store, key); };
  Subscribe<core::MergeMade>(
      [count](const core::MergeMade& m) { count(m.automatic ? kMergesByAutoMerge : kMergesByHand); });
  Subscribe<core::CatBought>([count](const core::CatBought&) { count(kCatsBought); });
  Subscribe<core::CatSold>([count](const core::CatSold&) { count(kCatsSold); });
  Subscribe<core::GiftDropped>([count](const core::GiftDropped&) { count(kGiftsOpened); });
  Subscribe<core::BalloonTouched>([count](const core::BalloonTouched&) { count(kBalloonsCaught); });
  Subscribe<core::BalanceChanged>([this](const core::BalanceChanged& b) {
    if (counting_ && b.change > 0) coins_ += b.change;
  });
}

void Statistics::Start() {
  counting_ = true;
  // A day is played once, however often the game starts on it (local calendar days).
  if (!services().wallClock) return;
  store::KeyValueStore& kv = *services().store;
  const engine::LocalDateTime today = services().wallClock->LocalNow();
  const std::int64_t day = engine::DaysFromCivil(today.year, today.month, today.day);
  // A missing key reads as -1, which no valid day equals, so the first day counts. The range check
  // must precede the narrowing cast.
  if (kv.GetInt(kLastDayPlayed, -1) != day && day >= 0 && day <= std::numeric_limits<std::int32_t>::max()) {
    kv.SetInt(kLastDayPlayed, static_cast<std::int32_t>(day));
    store::AddToCount(kv, kDaysPlayed);
  }
}

void Statistics::Update() {
  // Time played is the time the game runs, pop-ups or not.
  const double dt = scene().clock().realDeltaTime();
  unsaved_ += dt;
  sinceSave_ += dt;
  if (sinceSave_ >= kSaveEvery) Save();
}

std::int64_t Statistics::secondsPlayed() const {
  return std::min<std::int64_t>(std::numeric_limits<std::int32_t>::max(),
                                storedSeconds_ + static_cast<std::int64_t>(unsaved_));
}

void Statistics::Save() {
  sinceSave_ = 0;
  // Only whole seconds move over: of 15.4 unsaved, 15 are stored and 0.4 stays, so fractions add
  // up across saves. The sum is made in 64 bits and stops at 2147483647 instead of wrapping.
  const std::int64_t whole = static_cast<std::int64_t>(unsaved_);
  unsaved_ -= static_cast<double>(whole);
  storedSeconds_ = static_cast<std::int32_t>(
      std::min<std::int64_t>(std::numeric_limits<std::int32_t>::max(), storedSeconds_ + whole));
  store::KeyValueStore& kv = *services().store;
  kv.SetInt(kSecondsPlayed, storedSeconds_);
  kv.SetString(kCoinsEarned, core::AmountText(coins_));
}

void Statistics::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void Statistics::OnApplicationQuit() { Save(); }
