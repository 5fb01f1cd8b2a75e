#include "services/google_admob_controller.h"

#include <spdlog/spdlog.h>

#include "core/game_events.h"
#include "core/game_handler.h"
#include "platform/engine/scene.h"

GoogleAdMobController* GoogleAdMobController::Instance = nullptr;

GoogleAdMobController::~GoogleAdMobController() {
  if (Instance == this) Instance = nullptr;
}

void GoogleAdMobController::Awake() {
  // One controller lives for the whole run; a later copy removes itself.
  if (Instance && Instance != this) {
    scene().Destroy(*gameObject());
    return;
  }
  Instance = this;
  Subscribe<core::RewardedAdRequested>([this](const core::RewardedAdRequested&) { ShowRewardedAd(); });
}

void GoogleAdMobController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GoogleAdMobController::ShowRewardedAd() {
  if (!GameHandler::instance) return;
  Dispatch(GameHandler::instance->videoRewardId);
}

void GoogleAdMobController::Reward() {
  if (GameHandler::instance) Dispatch(GameHandler::instance->videoRewardId);
}

void GoogleAdMobController::Dispatch(std::int32_t rewardId) {
  GameHandler* game = GameHandler::instance;
  if (!game) return;
  ++granted;
  spdlog::info("reward {}", rewardId);
  switch (rewardId) {
    case 3:
      game->StartMerge();
      break;
    case 5:
      game->NewKennel();
      break;
    case 9:
      game->BuyCatWithAd(game->catToBuy);
      break;
    default:
      // The other rewards arrive with their features.
      break;
  }
}
