/*
 * Keeps the achievement and daily-task panels in step with play. Awake subscribes to game events:
 * purchases and gifts advance counters here, merges are handed to GameHandler, and a claim only
 * redraws. Counter index ties everything together: the same number picks a row of the table, its
 * stored key, its claim flag, its label and its button. Check then redraws a range of rows from
 * the counters in memory and the claim flags in the store, so both must be up to date before it
 * runs.
 */
#include "persistence/achievements.h"

#include "core/game_events.h"
#include "core/game_handler.h"
#include "persistence/save_keys.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/store/saturating_count.h"

Achievements* Achievements::instance = nullptr;

namespace {

using C = core::AchievementCounters;
using K = persistence::SaveKeys;

// The stored key of each counter, in the order of Rows().
constexpr std::string K::*kCounterKeys[Achievements::kCounters] = {&K::UNLOCK_CAT_LEVEL_10,
                                                                   &K::BUY_50_CATS,
                                                                   &K::MERGE_1200_TIMES,
                                                                   &K::OPEN_40_GIFT_BOXES,
                                                                   &K::COLLECT_50_LEVEL_3_CATS,
                                                                   &K::COLLECT_50_LEVEL_6_CATS,
                                                                   &K::COLLECT_50_LEVEL_9_CATS,
                                                                   &K::COLLECT_50_LEVEL_12_CATS,
                                                                   &K::COLLECT_50_LEVEL_15_CATS,
                                                                   &K::COLLECT_50_LEVEL_18_CATS,
                                                                   &K::COLLECT_50_LEVEL_20_CATS,
                                                                   &K::COLLECT_30_LEVEL_30_CATS,
                                                                   &K::COLLECT_30_LEVEL_35_CATS,
                                                                   &K::COLLECT_30_LEVEL_42_CATS,
                                                                   &K::COLLECT_20_LEVEL_50_CATS,
                                                                   &K::DAILY_LOGIN,
                                                                   &K::BUY_10_CATS,
                                                                   &K::MERGE_20_CATS,
                                                                   &K::GET_30_CATS};

}  // namespace

// The order is shared with kCounterKeys, so a new counter needs an entry at the same place in
// both: index 1 is buy50Cats with target 50 here and BUY_50_CATS there. The first kAchievements
// rows must stay the lifetime ones, because ClaimKey and the two Check ranges split the table at
// that index.
const std::array<Achievements::Row, Achievements::kCounters>& Achievements::Rows() {
  static const std::array<Row, kCounters> rows = {{
      {&C::unlockCatLevel10, 1, "unlockCatLevel10CounterText", "unlockCatLevel10Button"},
      {&C::buy50Cats, 50, "buy50CatsText", "buy50CatsButton"},
      {&C::merge1200Times, 1200, "merge1200TimesText", "merge1200TimesButton"},
      {&C::open40GiftBoxes, 40, "open40GiftBoxesText", "open40GiftBoxesButton"},
      {&C::collect50Level3Cats, 50, "collect50Level3CatsText", "collect50Level3CatsButton"},
      {&C::collect50Level6Cats, 50, "collect50Level6CatsText", "collect50Level6CatsButton"},
      {&C::collect50Level9Cats, 50, "collect50Level9CatsText", "collect50Level9CatsButton"},
      {&C::collect50Level12Cats, 50, "collect50Level12CatsText", "collect50Level12CatsButton"},
      {&C::collect50Level15Cats, 50, "collect50Level15CatsText", "collect50Level15CatsButton"},
      {&C::collect50Level18Cats, 50, "collect50Level18CatsText", "collect50Level18CatsButton"},
      {&C::collect50Level20Cats, 50, "collect50Level20CatsText", "collect50Level20CatsButton"},
      {&C::collect30Level30Cats, 30, "collect30Level30CatsText", "collect30Level30CatsButton"},
      {&C::collect30Level35Cats, 30, "collect30Level35CatsText", "collect30Level35CatsButton"},
      {&C::collect30Level42Cats, 30, "collect30Level42CatsText", "collect30Level42CatsButton"},
      {&C::collect20Level50Cats, 20, "collect20Level50CatsText", "collect20Level50CatsButton"},
      {&C::dailyLogin, 1, "dailyLoginText", "dailyLoginButton"},
      {&C::buy10Cats, 10, "buy10CatsText", "buy10CatsButton"},
      {&C::merge20Cats, 20, "merge20CatsText", "merge20CatsButton"},
      {&C::get30Cats, 30, "get30CatsText", "get30CatsButton"},
  }};
  return rows;
}

// Gives an empty string while no key table is set or when the index is past the last counter.
std::string Achievements::CounterKey(std::size_t i) {
  const K* keys = K::current;
  return keys && i < kCounters ? keys->*kCounterKeys[i] : std::string();
}

// Daily tasks have their own key array counted from zero: index 14 reads ACHIEVEMENT[14], index 15
// reads TASK[0] and index 18 reads TASK[3].
std::string Achievements::ClaimKey(std::size_t i) {
  const K* keys = K::current;
  if (!keys) return {};
  return i < kAchievements ? keys->ACHIEVEMENT[i] : keys->TASK[i - kAchievements];
}

Achievements::~Achievements() {
  if (instance == this) instance = nullptr;
  if (current == this) current = nullptr;
}

// Each pointer is cleared only if it still names this object, so a panel that registered later in
// its own Awake stays reachable when the older one goes.
void Achievements::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (current == this) current = nullptr;
}

void Achievements::Awake() {
  instance = this;
  current = this;
  // Every purchase counts toward "buy 50 cats" and the daily "buy 10 cats".
  Subscribe<core::CatBought>([this](const core::CatBought&) {
    // The limits repeat the targets in Rows() and must change with them, since Claimable asks for
    // an exact match.
    store::AdvanceToTarget(buy50Cats, 50);
    store::AdvanceToTarget(buy10Cats, 10);
  });
  // Every gift the spawner drops is a gift box opened.
  Subscribe<core::GiftDropped>(
      [this](const core::GiftDropped&) { store::AdvanceToTarget(open40GiftBoxes, 40); });
  // The game controller's rules say which counters a merge advances. Every merge counts for
  // the daily tasks: whether a hand merge's drop found the other cat's bed or the cat itself
  // is invisible to the player, so "Merge 20 cats" counts both.
  Subscribe<core::MergeMade>([](const core::MergeMade& merge) {
    GameHandler* game = GameHandler::instance;
    // Without a game controller the merge advances nothing.
    if (!game) return;
    game->UpdateDailyTasks();
    game->UpdateAchievements(static_cast<std::int32_t>(merge.position));
  });
  // A claim turns its row into "Claimed" at once.
  Subscribe<core::RewardClaimed>([this](const core::RewardClaimed&) {
    // The redraw reads claim flags from the store, so a row turns only if its flag is already
    // written when this event arrives.
    CheckDailyTasks();
    CheckAchievements();
  });
  CheckDailyTasks();
  CheckAchievements();
}

// Index kAchievements is the first daily task, dailyLogin, whose target is 1. A nonzero stored
// count skips the increment: going from 1 to 2 would miss the equality test in Claimable.
void Achievements::Start() {
  // The first start of a day counts as that day's login.
  if (services().store->GetInt(CounterKey(kAchievements), 0) == 0) ++dailyLogin;
}

// Equality, not "at least": 50 of 50 with no stored flag is claimable, while 49 or 51 is not.
bool Achievements::Claimable(std::size_t i) const {
  const Row& row = Rows()[i];
  return this->*row.counter == row.target && services().store->GetInt(ClaimKey(i), 0) == 0;
}

// Covers from up to but not including to. Labels and buttons may be null, and such entries are
// skipped one by one.
void Achievements::Check(std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    const Row& row = Rows()[i];
    if (labels[i]) labels[i]->text = std::to_string(this->*row.counter) + "/" + std::to_string(row.target);
  }
  // Never the other way: only a claim makes a button unpressable again.
  for (std::size_t i = from; i < to; ++i)
    if (buttons[i] && Claimable(i)) buttons[i]->interactable = true;
  // A claimed reward says so, with a tick, where its button was: unlike a greyed button, which
  // is a reward not reached yet.
  for (std::size_t i = from; i < to; ++i) {
    engine::GameObject* button = buttons[i] ? buttons[i]->gameObject() : nullptr;
    // The "Claimed" object is looked up under the button's parent; a row without one keeps its
    // button as it is.
    engine::GameObject* claimed = button && button->parent() ? button->parent()->Find("Claimed") : nullptr;
    if (!claimed) continue;
    const bool done = services().store->GetInt(ClaimKey(i), 0) == 1;
    claimed->SetActive(done);
    // Exactly one of the two is switched on, so a flag that reads 0 again brings the button back.
    button->SetActive(!done);
  }
}

void Achievements::CheckAchievements() { Check(0, kAchievements); }
void Achievements::CheckDailyTasks() { Check(kAchievements, kCounters); }

// The names come from the table, so renaming a string there changes the field name under which a
// label or button is bound.
void Achievements::VisitFields(engine::FieldVisitor& v) {
  for (std::size_t i = 0; i < kCounters; ++i) {
    engine::RefField(v, Rows()[i].labelField, labels[i]);
    engine::RefField(v, Rows()[i].buttonField, buttons[i]);
  }
}
