// Merging two cats of one level into one of the next, and the Cash offer a merge may make.
#include <spdlog/spdlog.h>

#include "board/drag_object.h"
#include "config/google_sheets_data_load.h"
#include "core/currency.h"
#include "core/game_handler.h"
#include "core/shop_unlocks.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/widgets.h"
#include "rewards/cash_reward.h"
#include "ui/navigation.h"
#include "ui/sound_manager.h"


void DragObject::Merge(bool isPlatform) {
  if (SoundManager::instance) SoundManager::instance->playSound(SoundManager::instance->sound3);
  engine::GameObject& self = *gameObject();
  engine::GameObject* target = isPlatform ? temp->GetChild(0) : temp;
  std::size_t i = 0;
  while (i < catsList.size() && !(catsList[i] && catsList[i]->name() == self.name())) ++i;
  // Names that differ, a cat outside the catalogue or the top level: nothing to merge, and
  // the cat must not stay where it was dropped with its collider off.
  if (!target || target->name() != self.name() || i + 1 >= catsList.size()) {
    BackToOriginalPosition();
    return;
  }
  const std::size_t idx = i + 1;

  GameHandler* game = GameHandler::instance;
  store::KeyValueStore& kv = *services().store;
  engine::GameObject* bed = target->parent();
  engine::GameObject& cat = scene().Instantiate(*catsList[idx], bed);
  cat.SetName(catsList[idx]->name());
  cat.SetWorldPosition({target->WorldPosition().x, target->WorldPosition().y, target->WorldPosition().z});
  if (auto* drag = cat.GetComponent<DragObject>()) drag->startPosition = target->localPosition;

  if (game) {
    ++game->numberOfMerges;
    ++game->currentMerges;
    kv.SetString("CurrentMerges", std::to_string(game->currentMerges));
    kv.SetString("NumberOfMerges", std::to_string(game->numberOfMerges));
    if (CashReward::Instance)
      for (std::int32_t point : std::vector<std::int32_t>(CashReward::Instance->unlockKennelPoints))
        if (game->numberOfMerges == point) {
          game->NewKennel();
          if (Navigation::instance) Navigation::instance->NewBedPopUp();
        }
  }

  const std::int32_t highest = kv.GetInt("HighestLevel", 0);
  if (!isPlatform) spdlog::info("{}<={}", highest, idx);
  if (highest <= static_cast<std::int32_t>(idx)) {
    kv.SetInt("HighestLevel", static_cast<std::int32_t>(idx) + 1);
    if (core::CashFeaturesOn()) GiveCashReward(false);
    core::OpenShopRows(kv, idx);
  } else if (core::CashFeaturesOn()) {
    GiveCashReward(isPlatform);
  }

  if (catsSpawnEffect) {
    engine::GameObject& effect = scene().Instantiate(*catsSpawnEffect, &scene().root());
    const engine::Vec3 at = target->WorldPosition();
    effect.SetWorldPosition({at.x, at.y + 0.35f, 0});
  }
  scene().Destroy(*target);
  if (game) {
    if (isPlatform) game->UpdateDailyTasks();
    game->UpdateAchievements(static_cast<std::int32_t>(idx));
  }
  if (core::CashFeaturesOn() && Navigation::instance) {
    auto* sprite = cat.GetComponent<engine::SpriteRenderer>();
    Navigation::instance->NewCatUnlockPopUp(sprite ? sprite->sprite : std::string(), cat.name(), cat.tag(),
                                            static_cast<std::int32_t>(idx));
  }
  scene().Destroy(self);
}

void DragObject::GiveCashReward(bool show) {
  GameHandler* game = GameHandler::instance;
  GoogleSheetsDataLoad* tuning = GoogleSheetsDataLoad::instance;
  if (!game || !tuning) return;
  spdlog::info("<color=yellow> CurrentMerges Number of Merges: {}</color>", game->currentMerges);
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
  if (tier > 0) spdlog::info("called 2");
  if (game->perMerges == 0) {
    const auto range = tier < tuning->perMerges.size() ? core::ParsePair(tuning->perMerges[tier]) : std::nullopt;
    if (!range) return;
    game->perMerges = services().random.Range(range->first, range->second);
  }
  if (game->currentMerges == game->perMerges) {
    RewardCash(show);
  } else if (!show) {
    RewardCash(false);
  }
  spdlog::info("<color=cyan> Merges Required for reward: {}</color>", game->perMerges);
}

void DragObject::RewardCash(bool show) {
  GameHandler* game = GameHandler::instance;
  GoogleSheetsDataLoad* tuning = GoogleSheetsDataLoad::instance;
  CashReward* cash = CashReward::Instance;
  if (!game || !tuning || !cash) return;
  const auto& brackets = tuning->cashRewardAmountRange;
  for (std::size_t i = 0; i < brackets.size(); ++i) {
    const float balance = services().store->GetFloat("Cash", 0);
    spdlog::info("{}<={}", balance, brackets[i]);
    if (!(balance <= static_cast<float>(brackets[i]))) continue;
    if (game->currentMerges == game->perMerges) {
      game->currentMerges = 0;
      game->perMerges = 0;
      services().store->SetString("CurrentMerges", "0");
      // A bracket past the scene's ranges (a longer sheet) makes no offer.
      if (i < cash->rewardRanges.size()) cash->RewardCash(cash->rewardRanges[i], true);
    } else if (!show) {
      if (i < cash->levelUpRewardRanges.size()) {
        const engine::Vec2 range = cash->levelUpRewardRanges[i];
        cash->RewardCash(range, false);
        spdlog::info("({}, {})", range.x, range.y);
      }
    }
    return;
  }
}
