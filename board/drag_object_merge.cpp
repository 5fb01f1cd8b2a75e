// Merging two cats of one level into one of the next, and the Cash offer a merge may make.
#include <cstdint>

#include <spdlog/spdlog.h>

#include "board/drag_object.h"
#include "config/google_sheets_data_load.h"
#include "core/currency.h"
#include "core/game_events.h"
#include "core/game_handler.h"
#include "core/shop_unlocks.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"

void DragObject::Merge(bool isPlatform) {
  GameHandler* game = GameHandler::instance;
  if (!game) {
    BackToOriginalPosition();
    return;
  }
  board::Board& board = game->board();
  engine::GameObject& self = *gameObject();
  engine::GameObject* under = temp.get();
  engine::GameObject* target = !under ? nullptr : isPlatform ? board::Board::CatOn(*under) : under;
  const auto position = board.PositionOf(self);
  // Names that differ, a cat outside the catalogue or the top level: nothing to merge, and
  // the cat must not stay where it was dropped with its collider off.
  if (!target || target->name() != self.name() || !position || !board.catalogue().CanMerge(*position)) {
    BackToOriginalPosition();
    return;
  }
  const std::size_t idx = *position + 1;
  engine::GameObject& bed = *target->parent();
  engine::GameObject& cat = board.Place(idx, bed, target->localPosition);

  store::KeyValueStore& kv = *services().store;
  if (game->currentMerges < INT64_MAX) ++game->currentMerges;
  kv.SetString("CurrentMerges", std::to_string(game->currentMerges));
  game->CountMerge();

  if (!isPlatform) spdlog::debug("{}<={}", kv.GetInt("HighestLevel", 0), idx);
  if (game->RecordLevel(idx)) {
    if (core::CashFeaturesOn()) GiveCashReward(false);
  } else if (core::CashFeaturesOn()) {
    GiveCashReward(isPlatform);
  }

  game->SpawnMergeEffect(target->WorldPosition());
  board.Remove(*target);
  // Heard by the sound, the achievements (a drop onto the bed also counts for the daily
  // tasks) and the new-cat pop-up.
  events().Publish(core::MergeMade{idx, &cat, /*automatic=*/false, /*ontoBed=*/isPlatform});
  board.Remove(self);
}

void DragObject::GiveCashReward(bool show) {
  GameHandler* game = GameHandler::instance;
  GoogleSheetsDataLoad* tuning = GoogleSheetsDataLoad::instance;
  if (!game || !tuning) return;
  spdlog::debug("<color=yellow> CurrentMerges Number of Merges: {}</color>", game->currentMerges);
  if (game->currentMerges == 0) return;
  const std::int32_t t = services().store->GetInt("TimesCashRewardedToday", 0);
  const auto& rows = tuning->dailyRewardsEarned;
  const auto row0 = rows.size() > 0 ? core::ParsePair(rows[0]) : std::nullopt;
  const auto row1 = rows.size() > 1 ? core::ParsePair(rows[1]) : std::nullopt;
  if (!row0) return;  // malformed or missing tuning ends the offer here
  std::size_t tier;
  if (t <= row0->second) {
    tier = 0;
  } else if (!row1) {
    return;
  } else if (t <= row1->second) {
    tier = 1;
  } else if (t <= row1->first) {
    return;
  } else {
    tier = 2;
  }
  if (tier > 0) spdlog::debug("called 2");
  if (game->perMerges == 0) {
    const auto range =
        tier < tuning->perMerges.size() ? core::ParsePair(tuning->perMerges[tier]) : std::nullopt;
    if (!range) return;
    game->perMerges = services().random.Range(range->first, range->second);
  }
  if (game->currentMerges == game->perMerges) {
    RewardCash(show);
  } else if (!show) {
    RewardCash(false);
  }
  spdlog::debug("<color=cyan> Merges Required for reward: {}</color>", game->perMerges);
}

void DragObject::RewardCash(bool show) {
  GameHandler* game = GameHandler::instance;
  GoogleSheetsDataLoad* tuning = GoogleSheetsDataLoad::instance;
  if (!game || !tuning) return;
  const auto& brackets = tuning->cashRewardAmountRange;
  for (std::size_t i = 0; i < brackets.size(); ++i) {
    const float balance = services().store->GetFloat("Cash", 0);
    spdlog::debug("{}<={}", balance, brackets[i]);
    if (!(balance <= static_cast<float>(brackets[i]))) continue;
    if (game->currentMerges == game->perMerges) {
      game->currentMerges = 0;
      game->perMerges = 0;
      services().store->SetString("CurrentMerges", "0");
      events().Publish(core::CashOfferDue{i, true});
    } else if (!show) {
      events().Publish(core::CashOfferDue{i, false});
    }
    return;
  }
}
