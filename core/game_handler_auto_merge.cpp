// Auto-merge: for 180 seconds, one pair of equal cats merged each second.
#include <cstdio>

#include <spdlog/spdlog.h>

#include "core/game_handler.h"
#include "core/shop_unlocks.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"
#include "rewards/cash_reward.h"
#include "ui/navigation.h"
#include "ui/sound_manager.h"

namespace {

constexpr std::int32_t kRunSeconds = 180;

engine::GameObject* CountdownDisplay(engine::Text* text) { return text ? text->gameObject()->parent() : nullptr; }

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
  if (Navigation::instance) Navigation::instance->CloseAutoMergePopUp();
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
    Invoke(1, [this] { AutoMerge(); }, engine::TimeBase::Game, "AutoMerge");
    return;
  }
  if (autoMergeTimer >= 1) {
    Invoke(1, [this] { AutoMerge(); }, engine::TimeBase::Game, "AutoMerge");
  } else {
    endRun();
  }
}

bool GameHandler::MergeOnePair() {
  if (!platformsParent) return false;
  const std::vector<engine::GameObject*> beds = platformsParent->Children();
  // Signed: a board of fewer than two beds scans nothing.
  const auto count = static_cast<std::ptrdiff_t>(beds.size());
  auto position = [this](const engine::GameObject* cat) -> std::ptrdiff_t {
    for (std::size_t p = 0; p < catsList.size(); ++p)
      if (catsList[p] && catsList[p]->name() == cat->name()) return static_cast<std::ptrdiff_t>(p);
    return -1;
  };
  // A cat that can merge: in the catalogue and below the top level. A cat with another name
  // must not be destroyed for a level-1 one.
  auto mergeable = [&](const engine::GameObject* cat) {
    const std::ptrdiff_t p = position(cat);
    return cat->name() != "52" && p >= 0 && static_cast<std::size_t>(p) + 1 < catsList.size();
  };
  // Every bed takes part, the last one included.
  std::ptrdiff_t pi = -1, pj = -1;
  for (std::ptrdiff_t i = 0; i < count && pi < 0; ++i) {
    engine::GameObject* a = beds[static_cast<std::size_t>(i)]->GetChild(0);
    if (!a || !mergeable(a)) continue;
    for (std::ptrdiff_t j = 0; j < count; ++j) {
      engine::GameObject* b = beds[static_cast<std::size_t>(j)]->GetChild(0);
      if (j == i || !b || b->tag() != a->tag() || !mergeable(b)) continue;
      pi = i;
      pj = j;
      break;
    }
  }
  if (pi < 0) return false;

  engine::GameObject& bedA = *beds[static_cast<std::size_t>(pi)];
  engine::GameObject* a = bedA.GetChild(0);
  engine::GameObject* b = beds[static_cast<std::size_t>(pj)]->GetChild(0);
  const auto idx = static_cast<std::size_t>(position(a)) + 1;
  if (SoundManager::instance) SoundManager::instance->playSound(SoundManager::instance->sound3);
  engine::GameObject& cat = PlaceCat(idx, bedA);
  if (catsSpawnEffect) {
    engine::GameObject& effect = scene().Instantiate(*catsSpawnEffect, &scene().root());
    const engine::Vec3 at = bedA.WorldPosition();
    effect.SetWorldPosition({at.x, at.y + 0.35f, 0});
  }
  scene().tweens().Kill(*a);
  scene().tweens().Kill(*b);
  UpdateAchievements(static_cast<std::int32_t>(idx));
  UpdateDailyTasks();
  ++numberOfMerges;
  if (CashReward::Instance)
    for (std::int32_t point : std::vector<std::int32_t>(CashReward::Instance->unlockKennelPoints))
      if (numberOfMerges == point) {
        NewKennel();
        if (Navigation::instance) Navigation::instance->NewBedPopUp();
      }
  store::KeyValueStore& kv = *services().store;
  kv.SetString("NumberOfMerges", std::to_string(numberOfMerges));
  const std::int32_t highest = kv.GetInt("HighestLevel", 0);
  if (static_cast<std::int32_t>(idx) >= highest) {
    kv.SetInt("HighestLevel", static_cast<std::int32_t>(idx) + 1);
    if (core::CashFeaturesOn()) GiveCashReward(false);
    core::OpenShopRows(kv, idx);
  } else if (core::CashFeaturesOn()) {
    GiveCashReward(true);
  }
  if (core::CashFeaturesOn() && Navigation::instance) {
    auto* sprite = cat.GetComponent<engine::SpriteRenderer>();
    Navigation::instance->NewCatUnlockPopUp(sprite ? sprite->sprite : std::string(), cat.name(), cat.tag(),
                                            static_cast<std::int32_t>(idx));
  }
  scene().Destroy(*a);
  scene().Destroy(*b);
  return true;
}
