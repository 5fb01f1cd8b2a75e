// Counting merges toward achievements and daily tasks, and the Cash offers of auto-merges.
#include <spdlog/spdlog.h>

#include "config/google_sheets_data_load.h"
#include "core/achievement_counters.h"
#include "core/game_events.h"
#include "core/game_handler.h"
#include "core/prize_draw.h"
#include "persistence/save_keys.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/store/saturating_count.h"

namespace {

// Shorthand for the counting calls below: the counter is passed by reference, so the call works on
// the live AchievementCounters field.
void Advance(std::int32_t& counter, std::int32_t target) { store::AdvanceToTarget(counter, target); }

}  // namespace

// Works on the counters reached through AchievementCounters::current; while that is null, the call
// counts nothing.
void GameHandler::UpdateDailyTasks() {
  core::AchievementCounters* a = core::AchievementCounters::current;
  if (!a) return;
  Advance(a->merge20Cats, 20);
  Advance(a->get30Cats, 30);
}

// The merge total is advanced before the table is searched, so a call counts there whatever its
// index. The index then picks at most one further counter: 9 advances unlockCatLevel10 towards 1,
// while 3 matches no row.
void GameHandler::UpdateAchievements(std::int32_t index) {
  core::AchievementCounters* a = core::AchievementCounters::current;
  if (!a) return;
  Advance(a->merge1200Times, 1200);
  struct Row {
    std::int32_t position;
    std::int32_t core::AchievementCounters::*counter;
    std::int32_t target;
  };
  // A position is 0-based, one less than the level in the counter's name: position 2 goes with
  // level 3, position 49 with level 50. Keep this offset when adding a row.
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

// Decides whether the current merge count earns a Cash offer and leaves the choice of bracket to
// RewardCash. The stored count of today's rewards is only read here, not raised.
void GameHandler::GiveCashReward(bool show) {
  GoogleSheetsDataLoad* tuning = GoogleSheetsDataLoad::instance;
  // Zero merges must stop here, because 0 % r is 0 for every nonzero r and would pass the test
  // below.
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
  // The divisor is drawn afresh on each call, so the spacing of offers varies within the tuned
  // range.
  const std::int32_t r = services().random.Range(range->first, range->second);
  // The test for 0 protects the remainder operation from dividing by zero. With 12 merges, a draw
  // of 4 leaves 0 and makes the offer, while a draw of 5 leaves 2 and does not.
  if (r != 0 && numberOfMerges % r == 0) {
    RewardCash(show);
  } else if (!show) {
    // With show false, RewardCash(false) is reached whatever was drawn; the draw decides only when
    // show is true.
    RewardCash(false);
  }
}

// Pays nothing itself: it finds the bracket for the stored balance and publishes its index. A
// balance above the last bound publishes no event.
void GameHandler::RewardCash(bool show) {
  GoogleSheetsDataLoad* tuning = GoogleSheetsDataLoad::instance;
  if (!tuning) return;
  const float balance = services().store->GetFloat("Cash", 0);
  const auto& brackets = tuning->cashRewardAmountRange;
  for (std::size_t i = 0; i < brackets.size(); ++i) {
    // The first bound that is not below the balance wins, so the list has to ascend. With bounds
    // 10, 50 and 100, a balance of 50 gives index 1, since a bound belongs to its own bracket.
    if (!(balance <= static_cast<float>(brackets[i]))) continue;
    // The cash reward controller makes the offer from this bracket's range.
    events().Publish(core::CashOfferDue{i, show});
    return;
  }
}

// Reads the claim from the scene itself: the selected object's name is the amount and its parent's
// name the flag to set. Renaming either object in the scene changes what is paid or marked.
// Without a parent no flag is set, but the payment still goes ahead.
void GameHandler::GetReward() {
  engine::GameObject* pressed = scene().selected();
  if (!pressed) return;
  engine::GameObject* parent = pressed->parent();
  // The button's parent is named after its claim flag.
  if (const persistence::SaveKeys* keys = persistence::SaveKeys::current; keys && parent) {
    for (const std::string& key : keys->ACHIEVEMENT)
      if (parent->name() == key) services().store->SetInt(key, 1);
    for (const std::string& key : keys->TASK)
      if (parent->name() == key) services().store->SetInt(key, 1);
  }
  // The button's name is the reward.
  const auto amount = core::ParseAmount(pressed->name());
  // Published for an unreadable name as well, then with an amount of 0.
  events().Publish(core::RewardClaimed{amount.value_or(0)});
  if (auto* button = pressed->GetComponent<engine::Button>()) button->interactable = false;
  if (!amount) {
    spdlog::error("claim button \"{}\": its name is not an amount; nothing paid", pressed->name());
    return;
  }
  UpdateCurrency(*amount);
}

namespace {

// The four prize sizes of one kind and what they are called.
struct PrizeKind {
  const char* gift;  // what the spin wheel's bookkeeping calls it
  const char* countKey;
  // Pointers to members let one draw routine read either kind's columns from the tuning.
  std::vector<std::string> GoogleSheetsDataLoad::*weights[4];  // 1, 2, 4 and 10 pieces
  const char* texts[5];  // by outcome: 1, 2, 4, 10 pieces, and the remainder (1 piece)
};

// The weights and the first four texts share one order, 1, 2, 4 and 10 pieces, because the outcome
// number indexes the texts directly.
const PrizeKind kIphone{
    "iphone",
    "iPhone",
    {&GoogleSheetsDataLoad::iPhone1, &GoogleSheetsDataLoad::iPhone2, &GoogleSheetsDataLoad::iphone4,
     &GoogleSheetsDataLoad::iphone10},
    {"1 iPhone piece", "2 iPhone pieces", "4 iPhone pieces", "10 iPhone pieces", "1 iPhone piece"}};
const PrizeKind kAirpods{
    "airpod",
    "AirPod",
    {&GoogleSheetsDataLoad::airpod1, &GoogleSheetsDataLoad::airpod2, &GoogleSheetsDataLoad::airpod4,
     &GoogleSheetsDataLoad::airpod10},
    {"1 AirPods pieces", "2 AirPods pieces", "4 AirPods pieces", "10 AirPods pieces", "1 AirPods piece"}};

// The value of a list at a row, as a whole number; nothing when missing or malformed.
std::optional<std::int64_t> At(const std::vector<std::string>& list, std::size_t row) {
  if (row >= list.size()) return std::nullopt;
  const auto v = core::ParseInt32(list[row]);
  return v ? std::optional<std::int64_t>(*v) : std::nullopt;
}

}  // namespace

// Picks one of the two kinds, then walks the prize table to the first row whose threshold is still
// above the number of pieces held, and grants one prize from it. When every threshold has been
// reached, the loop runs out and nothing is granted.
void GameHandler::RandomReward() {
  spdlog::debug("randomReward");
  GoogleSheetsDataLoad* tuning = GoogleSheetsDataLoad::instance;
  if (!tuning) return;
  const PrizeKind& kind = services().random.Range(0.0f, 1.0f) > 0.5f ? kIphone : kAirpods;
  const std::int32_t have = services().store->GetInt(kind.countKey, 0);
  // The items column sets the number of rows; any other column that is shorter makes the row
  // malformed.
  for (std::size_t row = 0; row < tuning->items.size(); ++row) {
    std::optional<std::int64_t> w[4];
    for (int k = 0; k < 4; ++k) w[k] = At(tuning->*kind.weights[k], row);
    const auto points = At(tuning->points, row), threshold = At(tuning->items, row);
    // A malformed row ends the draw: nothing is granted.
    if (!w[0] || !w[1] || !w[2] || !w[3] || !points || !threshold) {
      spdlog::error("prize draw: row {} of the prize table is malformed; nothing granted", row);
      return;
    }
    // Summed in 64 bits, so no weights of the sheet can overflow.
    const std::int64_t total = *w[0] + *w[1] + *w[2] + *w[3] + *points / 2;
    std::int64_t d = 0;
    // The integer draw takes a 32-bit bound, so a larger total uses the remainder of a raw random
    // number, which also stays below the total.
    if (total > 0 && total <= INT32_MAX) {
      d = services().random.Range(0, static_cast<std::int32_t>(total));
    } else if (total > INT32_MAX) {
      d = static_cast<std::int64_t>(services().random.Next() % static_cast<std::uint64_t>(total));
    }
    // With thresholds 10 and 50 and 12 pieces held, row 0 is passed over and row 1 is used. The
    // draw above has already been made for a skipped row, so moving this test up would change the
    // sequence of random numbers.
    if (have >= *threshold) continue;
    if (total <= 0) return;  // nothing can be won from this row
    static constexpr float kPieces[5] = {1, 2, 4, 10, 1};
    // With weights 10, 20, 30 and 5 and points 20, the total is 75. A draw of 66 is above 65 and
    // wins 1 piece, 50 is above 45 and wins 2, and 5 is above none of the limits and falls to the
    // remainder, again 1 piece.
    const int outcome = core::PrizeOutcome(d, total, {*w[0], *w[1], *w[2], *w[3]});
    events().Publish(core::PiecesWon{kind.gift, kPieces[outcome]});
    reward = kind.texts[outcome];
    events().Publish(core::PrizeDrawn{reward});
    return;
  }
}
