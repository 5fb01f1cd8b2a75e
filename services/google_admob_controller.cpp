/*
 * Turns a request for a rewarded bonus into the bonus itself. A request arrives as an event or
 * through a bound method; below the cash threshold it is rewarded at once, otherwise it goes to
 * Adjust, or a notice says that no ad is available. Reward reads the pending identifier from
 * GameHandler, looks it up in a table of grants, and then does the bookkeeping for a watched
 * video.
 */
#include "services/google_admob_controller.h"

#include <spdlog/spdlog.h>

#include "core/game_events.h"
#include "core/game_handler.h"
#include "core/watched_ads.h"
#include "persistence/state_saving.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"
#include "rewards/cash_reward.h"
#include "rewards/shop_cats.h"
#include "rewards/spin_reward.h"
#include "services/adjust.h"

GoogleAdMobController* GoogleAdMobController::Instance = nullptr;

namespace {

// The withdrawal cards whose waits a watched video shortens.
constexpr int kCountdownCards = 6;

// What each reward identifier grants. Identifier 10 has no bonus of its own; unknown ones
// (0 included) grant nothing.
struct RewardRow {
  std::int32_t id;
  void (*grant)();
};
// Dispatch takes the first row whose id matches, so ids must stay unique. The rows that call
// GameHandler without a check rely on Dispatch having tested it; the other singletons may be
// absent, and then their row grants nothing.
const RewardRow kRewards[] = {
    {1,
     [] {
       if (ShopCats::instance) ShopCats::instance->RewardCat();
     }},
    {2,
     [] {
       if (CashReward::Instance) CashReward::Instance->RewardCashOnly();
     }},
    {3, [] { GameHandler::instance->StartMerge(); }},
    {4, [] { GameHandler::instance->StartDoubleMoney(); }},
    {5, [] { GameHandler::instance->NewKennel(); }},
    {6,
     [] {
       if (StateSaving::instance) StateSaving::instance->ClaimIdleMoney();
     }},
    {7,
     [] {
       if (SpinReward::Instance) SpinReward::Instance->StartSpin();
     }},
    {8, [] { GameHandler::instance->BalloonActivated(); }},
    {9, [] { GameHandler::instance->BuyCatWithAd(GameHandler::instance->catToBuy); }},
    {10, [] {}},
};

}  // namespace

GoogleAdMobController::~GoogleAdMobController() {
  if (Instance == this) Instance = nullptr;
}

void GoogleAdMobController::Awake() {
  // Returning before Subscribe matters: a second subscribed copy would answer each request twice.
  if (Instance && Instance != this) {
    scene().Destroy(*gameObject());
    return;
  }
  Instance = this;
  Subscribe<core::RewardedAdRequested>([this](const core::RewardedAdRequested&) { ShowRewardedAd(); });
}

void GoogleAdMobController::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the live controller.
  if (Instance == this) Instance = nullptr;
}

void GoogleAdMobController::ShowRewardedAd() {
  // A missing Cash value reads as 0, so it is rewarded without a video; exactly 600 already needs
  // one.
  if (services().store->GetFloat("Cash", 0) < kVideoThreshold) {
    Reward();
    return;
  }
  if (Adjust::Instance && Adjust::Instance->IsRewardedAvailable()) {
    Adjust::Instance->ShowRewarded();
    return;
  }
  events().Publish(core::Notice{"No Ads Available"});
}

void GoogleAdMobController::Dispatch(std::int32_t rewardId) {
  if (!GameHandler::instance) return;
  for (const RewardRow& row : kRewards)
    if (row.id == rewardId) {
      row.grant();
      return;
    }
}

void GoogleAdMobController::Reward() {
  if (!GameHandler::instance) return;
  // The identifier of the moment: a request made since the video started overrides it.
  const std::int32_t id = GameHandler::instance->videoRewardId;
  spdlog::info("reward {}", id);
  Dispatch(id);
  // This also runs for identifiers without a row and for bonuses granted without a video.
  core::CountWatchedAd(*services().store, kCountdownCards,
                       [this] { events().Publish(core::WithdrawalsChanged{}); });
}

void GoogleAdMobController::FailedToLoad() { events().Publish(core::Notice{"Ad not available, try later"}); }

void GoogleAdMobController::RequestAndLoadRewardedAd() {
  if (Adjust::Instance) Adjust::Instance->IsRewardedAvailable();
}

void GoogleAdMobController::Methods(engine::MethodTable& t) {
  t.Add("ShowRewardedAd", [this] { ShowRewardedAd(); });
  t.Add("FailedToLoad", [this] { FailedToLoad(); });
  t.Add("RequestAndLoadRewardedAd", [this] { RequestAndLoadRewardedAd(); });
}
