// Auto-merge: for 180 seconds, one pair of equal cats merged each second.
#include <cstdint>
#include <cstdio>

#include <spdlog/spdlog.h>

#include "core/cash_offer_tables.h"
#include "core/game_events.h"
#include "core/game_handler.h"
#include "core/shop_unlocks.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/store/saturating_count.h"

namespace {

constexpr std::int32_t kRunSeconds = 180;

engine::GameObject* CountdownDisplay(engine::Text* text) {
  return text ? text->gameObject()->parent() : nullptr;
}

}  // namespace

std::string GameHandler::CountdownText(std::int32_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02d : %02d", seconds / 60, seconds % 60);
  return text;
}

void GameHandler::StartMerge() {
  autoMergeTimer = kRunSeconds;
  if (autoMergeButton) autoMergeButton->interactable = false;
  if (engine::GameObject* display = CountdownDisplay(autoMergetimerText)) display->SetActive(true);
  events().Publish(core::AutoMergeStarted{});  // its pop-up closes
  // A start during a run gives the running chain a fresh 180 seconds; a second chain beside
  // it would merge two pairs a second and end the run early.
  if (autoMergeChainRunning_) return;
  autoMergeChainRunning_ = true;
  AutoMerge();
}

void GameHandler::AutoMerge() {
  auto endRun = [this] {
    if (engine::GameObject* display = CountdownDisplay(autoMergetimerText)) display->SetActive(false);
    autoMergeTimer = kRunSeconds;
    if (autoMergeButton) autoMergeButton->interactable = true;
    autoMergeChainRunning_ = false;
  };
  if (autoMergeTimer <= 0) {
    endRun();
    return;
  }
  --autoMergeTimer;
  if (autoMergetimerText) autoMergetimerText->text = CountdownText(autoMergeTimer);
  if (!MergeOnePair()) {
    Invoke(
        1, [this] { AutoMerge(); }, engine::TimeBase::Game, "AutoMerge");
    return;
  }
  if (autoMergeTimer >= 1) {
    Invoke(
        1, [this] { AutoMerge(); }, engine::TimeBase::Game, "AutoMerge");
  } else {
    endRun();
  }
}

bool GameHandler::MergeOnePair() {
  const auto pair = board().FirstEqualPair();
  if (!pair) return false;
  engine::GameObject& bedA = *board().Bed(pair->first);
  engine::GameObject* a = board::Board::CatOn(bedA);
  engine::GameObject* b = board().CatOn(pair->second);
  const std::size_t idx = *board().PositionOf(*a) + 1;
  engine::GameObject& cat = board().Place(idx, bedA);
  SpawnMergeEffect(bedA.WorldPosition());
  scene().tweens().Kill(*a);
  scene().tweens().Kill(*b);
  CountMerge();
  if (RecordLevel(idx)) {
    if (core::CashFeaturesOn()) GiveCashReward(false);
  } else if (core::CashFeaturesOn()) {
    GiveCashReward(true);
  }
  // Heard by the sound, the achievements (which count it, daily tasks included) and the
  // new-cat pop-up.
  events().Publish(core::MergeMade{idx, &cat, /*automatic=*/true, /*ontoBed=*/false});
  board().Remove(*a);
  board().Remove(*b);
  return true;
}

void GameHandler::CountMerge() {
  numberOfMerges = store::SaturatingAdd64(numberOfMerges, 1);
  if (core::CashOfferTables* tables = core::CashOfferTables::current)
    // A copy: opening a bed may run code that changes the list.
    for (std::int32_t point : std::vector<std::int32_t>(tables->unlockKennelPoints))
      if (numberOfMerges == point) {
        NewKennel();
        events().Publish(core::BedEarnedByMerges{});
      }
  services().store->SetString("NumberOfMerges", std::to_string(numberOfMerges));
}

bool GameHandler::RecordLevel(std::size_t idx) {
  store::KeyValueStore& kv = *services().store;
  const auto level = static_cast<std::int32_t>(idx) + 1;
  if (kv.GetInt("HighestLevel", 0) > static_cast<std::int32_t>(idx)) return false;
  kv.SetInt("HighestLevel", level);
  core::OpenShopRows(kv, idx);
  events().Publish(core::LevelReached{level});
  return true;
}

void GameHandler::SpawnMergeEffect(engine::Vec3 bed) {
  if (!catsSpawnEffect) return;
  engine::GameObject& effect = scene().Instantiate(*catsSpawnEffect, &scene().root());
  effect.SetWorldPosition({bed.x, bed.y + 0.35f, 0});
}
