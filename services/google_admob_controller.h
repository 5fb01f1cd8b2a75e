#pragma once

#include <cstdint>

#include "platform/engine/component.h"

// Shows rewarded videos and hands out their rewards. A request records its reward
// identifier in the game controller first; the bonus arrives when the SDK reports the reward
// earned, or at once for players whose Cash is below the video threshold. One per run: a
// later copy removes itself.
class GoogleAdMobController : public engine::BehaviourOf<GoogleAdMobController> {
 public:
  ~GoogleAdMobController() override;
  static GoogleAdMobController* Instance;

  // Cash below which no video is shown and the bonus is granted at once.
  static constexpr float kVideoThreshold = 600;

  // Grants the pending bonus: at once below the threshold, else through a video, else
  // "No Ads Available".
  void ShowRewardedAd();
  // The reward: the dispatch on the pending identifier, then the watched video's bookkeeping
  // (the count of watched videos, the withdrawal countdowns shortened).
  void Reward();
  // Shows "Ad not available, try later" (an interface button may bind it).
  void FailedToLoad();
  // Asks the SDK once whether a video is ready; the answer is not used.
  void RequestAndLoadRewardedAd();
  // Kept for the interface; the game shows no banners or interstitials of its own.
  void RequestBannerAd() {}
  void RequestAndLoadInterstitialAd() {}
  void ShowInterstitialAd() {}

  // The bonus of one reward identifier, without the bookkeeping (tests and Reward).
  static void Dispatch(std::int32_t rewardId);

  void Awake() override;
  void OnDestroy() override;
  void Methods(engine::MethodTable& t) override;
};
