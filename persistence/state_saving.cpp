/*
 * Copies the running game into the key-value store and back. Awake loads the balance, beds, cats
 * and counters in turn; from then on SaveAll writes the whole state at the end of a frame in which
 * the balance or board changed, at regular intervals, and on pause and quit. The loads have to
 * come before the first save, which would overwrite the record they read. The parts reach the game
 * through the GameHandler and Achievements instances, either of which may be absent from a scene.
 */
#include "persistence/state_saving.h"

#include <cmath>
#include <type_traits>
#include <variant>

#include <spdlog/spdlog.h>

#include "core/currency_generator.h"
#include "core/game_events.h"
#include "core/game_handler.h"
#include "persistence/achievements.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"

StateSaving* StateSaving::instance = nullptr;

StateSaving::~StateSaving() {
  if (instance == this) instance = nullptr;
  if (current == this) current = nullptr;
}

void StateSaving::OnDestroy() {
  // Cleared only if it still points here, so an older object's end does not unhook a newer one
  // that has taken its place.
  if (instance == this) instance = nullptr;
  if (current == this) current = nullptr;
}

void StateSaving::Awake() {
  instance = this;
  current = this;
  // Stands ahead of any save, since SaveAll overwrites the stored hour, minute, second and day.
  RememberLastSave();
  Subscribe<core::BalanceChanged>([this](const core::BalanceChanged&) { changed_ = true; });
  Subscribe<core::BoardChanged>([this](const core::BoardChanged&) { changed_ = true; });
  // The two handlers above only set a flag, so many changes within one frame cost one save. The
  // flag is cleared before saving: a change announced during SaveAll sets it again and is saved at
  // the end of the next frame.
  Subscribe<engine::FrameEnding>([this](const engine::FrameEnding&) {
    if (!changed_) return;
    changed_ = false;
    SaveAll();
  });
  LoadCurrency();
  Invoke(5, [this] { LoadIncomeGeneratedAfterPassedTime(); });
  // The beds are opened before LoadCatsState puts cats on them.
  LoadKennelStates();
  LoadCatsState();
  LoadAchievements();
  LoadDailyTasks();
}

void StateSaving::Update() {
  // Stands before the early return below, so the wait is checked on every update and not only when
  // a save is due.
  if (offlineWaiting_ && OfflineTuningArrived()) LoadIncomeGeneratedAfterPassedTime();
  const double now = scene().clock().time();
  if (now < nextUpdate) return;
  // From the floor of now: a long stall saves once, not once per missed period.
  nextUpdate = static_cast<std::int32_t>(std::floor(now)) + 15;
  UpdateEverySecond();
}

void StateSaving::OnApplicationPause(bool paused) {
  if (paused) SaveAll();
}

void StateSaving::OnApplicationQuit() { SaveAll(); }

void StateSaving::UpdateEverySecond() { SaveAll(); }

void StateSaving::SaveAll() {
  SaveCurrency();
  SaveIncomePerSecond();
  SaveKennelState();
  SaveCatsState();
  SaveAchievements();
  SaveDailyTasks();
}

namespace {

// Stores or reads the counters of the panel's rows [from, to).
void SaveCounters(store::KeyValueStore& kv, const Achievements& a, std::size_t from, std::size_t to) {
  // Each row names its counter as a pointer to a member of Achievements, so one loop serves all
  // the counters. Rows below kAchievements are the achievements, and those from there to kCounters
  // are the daily tasks.
  for (std::size_t i = from; i < to; ++i)
    kv.SetInt(Achievements::CounterKey(i), a.*Achievements::Rows()[i].counter);
}
void LoadCounters(const store::KeyValueStore& kv, Achievements& a, std::size_t from, std::size_t to) {
  // A counter that was never stored starts at 0.
  for (std::size_t i = from; i < to; ++i)
    a.*Achievements::Rows()[i].counter = kv.GetInt(Achievements::CounterKey(i), 0);
}

}  // namespace

void StateSaving::SaveAchievements() {
  // Without the panel the stored counters are left as they are, not reset.
  if (Achievements* a = Achievements::instance)
    SaveCounters(*services().store, *a, 0, Achievements::kAchievements);
}

void StateSaving::LoadAchievements() {
  Achievements* a = Achievements::instance;
  if (!a) return;
  LoadCounters(*services().store, *a, 0, Achievements::kAchievements);
  // Runs once all the counters are loaded, so it does not judge a half-filled set.
  a->CheckAchievements();
}

void StateSaving::SaveDailyTasks() {
  if (Achievements* a = Achievements::instance)
    SaveCounters(*services().store, *a, Achievements::kAchievements, Achievements::kCounters);
}

void StateSaving::LoadDailyTasks() {
  Achievements* a = Achievements::instance;
  if (!a) return;
  store::KeyValueStore& kv = *services().store;
  // Only the day of the month is compared: the last save's day is the day of its tasks.
  if (services().wallClock && kv.GetInt(DAY, 0) == services().wallClock->LocalNow().day) {
    LoadCounters(kv, *a, Achievements::kAchievements, Achievements::kCounters);
    return;
  }
  // On another day both the progress and the claim flags of the daily tasks are deleted, so that
  // yesterday's claims do not block today's. The achievement rows before kAchievements are not
  // touched.
  for (std::size_t i = Achievements::kAchievements; i < Achievements::kCounters; ++i) {
    kv.DeleteKey(Achievements::CounterKey(i));
    kv.DeleteKey(Achievements::ClaimKey(i));
  }
}

void StateSaving::SaveIncomePerSecond() {
  store::KeyValueStore& kv = *services().store;
  kv.DeleteKey(INCOME_PER_SECOND);
  // Without a GameHandler the income is stored as 0, while the other board and balance saves leave
  // their entries alone.
  const core::Amount sum =
      GameHandler::instance ? BoardIncomePerSecond(GameHandler::instance->board()) : core::Amount(0);
  kv.SetString(INCOME_PER_SECOND, core::AmountText(sum));
  if (!services().wallClock) return;
  // The time is written in the same step as the income, so the two describe the same moment.
  // LoadDailyTasks also relies on DAY to tell whether the stored tasks are today's.
  const engine::LocalDateTime now = services().wallClock->LocalNow();
  kv.SetInt(HOUR, now.hour);
  kv.SetInt(MINUTE, now.minute);
  kv.SetInt(SECOND, now.second);
  kv.SetInt(DAY, now.day);
}

void StateSaving::ClaimIdleMoney() {
  // Published before the GameHandler check, so the event goes out even when there is no balance to
  // add to.
  events().Publish(core::IdleMoneyClaimed{});  // its pop-up closes
  if (GameHandler::instance) GameHandler::instance->UpdateCurrency(y * 3);
}

void StateSaving::SaveCurrency() {
  // Without a GameHandler the stored balance stays, instead of being replaced by an empty one.
  if (!GameHandler::instance) return;
  services().store->SetString(TOTAL_CURRENCY, core::AmountText(GameHandler::instance->totalCurrency));
}

void StateSaving::LoadCurrency() {
  store::KeyValueStore& kv = *services().store;
  if (!kv.HasKey(TOTAL_CURRENCY) || !GameHandler::instance) return;
  // This is a copy taken from Entries(), so it keeps the original type and is not affected by the
  // writes to the store below.
  const store::Value stored = kv.Entries().find(TOTAL_CURRENCY)->second;
  const auto* text = std::get_if<std::string>(&stored);
  // An entry of another type counts as unreadable, just like a text that does not parse.
  const auto amount = text ? core::ParseAmount(*text) : std::nullopt;
  // Nothing in the game spends below zero: a negative balance is damage, and played from it
  // (-10^40) the player could never buy again.
  if (!amount || *amount < 0) {
    // The next save would overwrite it: keep the unreadable entry, with its own type, under
    // a key of its own.
    spdlog::error(
        "the stored balance is not an amount the game can hold; it is kept as \"{}_unreadable\" and the "
        "game starts at 0",
        TOTAL_CURRENCY);
    const std::string aside = TOTAL_CURRENCY + "_unreadable";
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::int32_t>) {
            kv.SetInt(aside, v);
          } else if constexpr (std::is_same_v<T, float>) {
            kv.SetFloat(aside, v);
          } else {
            kv.SetString(aside, v);
          }
        },
        stored);
    // The handler's balance is left as it is; only a readable amount reaches UpdateCurrency.
    return;
  }
  GameHandler::instance->UpdateCurrency(*amount);
}

void StateSaving::SaveKennelState() {
  if (!GameHandler::instance) return;
  const board::Board& board = GameHandler::instance->board();
  std::int32_t open = 0;
  // Counts only the open positions that are beds. LoadKennelStates opens the first ones up to this
  // number, so the count is stored and not which ones were open.
  for (engine::GameObject* bed : board.Beds())
    if (board::Board::IsOpen(*bed) && board::Board::IsBed(bed)) ++open;
  services().store->SetInt(ACTIVE_KENNELS, open);
}

void StateSaving::LoadKennelStates() {
  store::KeyValueStore& kv = *services().store;
  if (!kv.HasKey(ACTIVE_KENNELS) || !GameHandler::instance) return;
  const std::int32_t open = kv.GetInt(ACTIVE_KENNELS, 0);
  // A negative count is taken as 0, because the cast to an unsigned type would turn -1 into a huge
  // number of beds.
  GameHandler::instance->board().OpenFirst(open > 0 ? static_cast<std::size_t>(open) : 0);
  GameHandler::instance->CheckKennelLayout();
}

void StateSaving::SaveCatsState() {
  if (!GameHandler::instance) return;
  const board::Board& board = GameHandler::instance->board();
  store::KeyValueStore& kv = *services().store;
  // Position p on the board belongs to KENNEL_CAT[p]. Both bounds are needed, since the board may
  // have fewer or more beds than there are keys.
  for (std::size_t p = 0; p < board.BedCount() && p < KENNEL_CAT.size(); ++p) {
    engine::GameObject* bed = board.Bed(p);
    engine::GameObject* cat = board::Board::CatOn(*bed);
    if (cat && board::Board::IsBed(bed)) {
      kv.SetString(KENNEL_CAT[p], cat->name());
    } else {
      // The record of an empty bed has to go, or a cat that was merged or moved away would be back
      // after the next load.
      kv.DeleteKey(KENNEL_CAT[p]);
    }
  }
}

void StateSaving::LoadCatsState() {
  if (!GameHandler::instance) return;
  board::Board& board = GameHandler::instance->board();
  // Tested before RemoveAll(): with an empty catalogue no cat could be placed, and the board would
  // only be cleared.
  if (board.catalogue().size() == 0) return;
  store::KeyValueStore& kv = *services().store;
  // The scene's starting cats belong to a new game. Once a game has been saved (every save
  // writes the bed count and the bed records), the record alone says what lies on the beds:
  // also when the bed count is missing or unreadable but a bed record is there.
  bool saved = kv.HasKey(ACTIVE_KENNELS);
  for (const std::string& key : KENNEL_CAT) saved = saved || kv.HasKey(key);
  if (saved) board.RemoveAll();
  for (std::size_t n = 0; n < KENNEL_CAT.size(); ++n) {
    if (!kv.HasKey(KENNEL_CAT[n])) continue;
    engine::GameObject* bed = board.Bed(n);
    // The positions run without gaps, so the first missing bed ends the loop and later records are
    // not placed.
    if (!bed) break;
    // A name outside the catalogue comes back as a level-1 cat.
    SpawnCat(board.catalogue().PositionOf(kv.GetString(KENNEL_CAT[n])).value_or(0), *bed);
  }
}

void StateSaving::SpawnCat(std::size_t index, engine::GameObject& bed) {
  if (!GameHandler::instance) return;
  board::Board& board = GameHandler::instance->board();
  // An index without a template places nothing, and the bed stays empty.
  if (!board.catalogue().Template(index)) return;
  board.Place(index, bed);
}

// Binds the scene's field names to the key strings. The loads in Awake use these strings as store
// keys, so they must be filled in before it runs.
void StateSaving::VisitFields(engine::FieldVisitor& v) {
  v.Field("NEW_CAT", NEW_CAT);
  v.Field("ACTIVE_KENNELS", ACTIVE_KENNELS);
  v.Field("TOTAL_CURRENCY", TOTAL_CURRENCY);
  v.Field("INCOME_PER_SECOND", INCOME_PER_SECOND);
  v.Field("HOUR", HOUR);
  v.Field("MINUTE", MINUTE);
  v.Field("SECOND", SECOND);
  v.Field("DAY", DAY);
  // Field names count from 1 and the array from 0, so KENNEL_CAT[0] is read from "KENNEL_1_CAT".
  // The name is a temporary string that lives only until the call returns.
  for (std::size_t i = 0; i < KENNEL_CAT.size(); ++i)
    v.Field(("KENNEL_" + std::to_string(i + 1) + "_CAT").c_str(), KENNEL_CAT[i]);
  for (std::size_t i = 0; i < ACHIEVEMENT.size(); ++i)
    v.Field(("ACHIEVEMENT" + std::to_string(i + 1)).c_str(), ACHIEVEMENT[i]);
  v.Field("UNLOCK_CAT_LEVEL_10", UNLOCK_CAT_LEVEL_10);
  v.Field("BUY_50_CATS", BUY_50_CATS);
  v.Field("MERGE_1200_TIMES", MERGE_1200_TIMES);
  v.Field("OPEN_40_GIFT_BOXES", OPEN_40_GIFT_BOXES);
  v.Field("COLLECT_50_LEVEL_3_CATS", COLLECT_50_LEVEL_3_CATS);
  v.Field("COLLECT_50_LEVEL_6_CATS", COLLECT_50_LEVEL_6_CATS);
  v.Field("COLLECT_50_LEVEL_9_CATS", COLLECT_50_LEVEL_9_CATS);
  v.Field("COLLECT_50_LEVEL_12_CATS", COLLECT_50_LEVEL_12_CATS);
  v.Field("COLLECT_50_LEVEL_15_CATS", COLLECT_50_LEVEL_15_CATS);
  v.Field("COLLECT_50_LEVEL_18_CATS", COLLECT_50_LEVEL_18_CATS);
  v.Field("COLLECT_50_LEVEL_20_CATS", COLLECT_50_LEVEL_20_CATS);
  v.Field("COLLECT_30_LEVEL_30_CATS", COLLECT_30_LEVEL_30_CATS);
  v.Field("COLLECT_30_LEVEL_35_CATS", COLLECT_30_LEVEL_35_CATS);
  v.Field("COLLECT_30_LEVEL_42_CATS", COLLECT_30_LEVEL_42_CATS);
  v.Field("COLLECT_20_LEVEL_50_CATS", COLLECT_20_LEVEL_50_CATS);
  for (std::size_t i = 0; i < TASK.size(); ++i) v.Field(("TASK" + std::to_string(i + 1)).c_str(), TASK[i]);
  v.Field("DAILY_LOGIN", DAILY_LOGIN);
  v.Field("BUY_10_CATS", BUY_10_CATS);
  v.Field("MERGE_20_CATS", MERGE_20_CATS);
  v.Field("GET_30_CATS", GET_30_CATS);
  engine::RefField(v, "idleMoneyText", idleMoneyText);
  engine::RefField(v, "idleAwayText", idleAwayText);
}
