#pragma once

#include <cstdint>

#include "platform/engine/component.h"

// Shows rewarded videos and hands out their rewards. Until the advertising SDK is wired in,
// every request is granted at once, as the game does for players below the Cash threshold.
class GoogleAdMobController : public engine::BehaviourOf<GoogleAdMobController> {
 public:
  ~GoogleAdMobController() override;
  static GoogleAdMobController* Instance;

  // Asks for a video for the game controller's pending reward.
  void ShowRewardedAd();
  // Grants the reward named by `rewardId`.
  void Dispatch(std::int32_t rewardId);
  // The SDK's reward-earned notification: grants the pending reward.
  void Reward();
  std::int64_t granted = 0;

  void Awake() override;
  void OnDestroy() override;
};
