#pragma once

#include "platform/engine/component.h"

namespace engine {
class AdSdk;
}

// The bridge to the advertising SDK: initialises it, listens to it, and offers the rewarded
// video. One per run; a later copy removes itself.
class Adjust : public engine::BehaviourOf<Adjust> {
 public:
  ~Adjust() override;
  static Adjust* Instance;

  // The SDK reported a successful initialisation (the loading screen waits for it).
  bool isInitialized = false;

  bool IsRewardedAvailable();
  void ShowRewarded();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::AdSdk* Sdk() const;
};
