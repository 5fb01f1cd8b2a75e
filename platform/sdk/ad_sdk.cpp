#include "platform/sdk/ad_sdk.h"

namespace engine {

void SimulatedAdSdk::Initialize(std::function<void()> success,
                                std::function<void(int, std::string)> failure) {
  due_.push_back({now_ + def_.initSeconds, [this, success, failure] {
                    if (def_.initSucceeds) {
                      if (success) success();
                      // A real SDK tells the feature switch once it is up.
                      if (client_.featureSwitchChanged) client_.featureSwitchChanged(def_.featureSwitch);
                    } else if (failure) {
                      failure(1, "the simulated advertising SDK is set to fail");
                    }
                  }});
}

void SimulatedAdSdk::ShowRewarded(const std::string& placement) {
  ++videosShown;
  if (rewarded_.playStarted) rewarded_.playStarted(placement);
  due_.push_back({now_ + def_.videoSeconds, [this, placement] {
                    if (rewarded_.rewardEarned) rewarded_.rewardEarned(placement);
                    if (rewarded_.closed) rewarded_.closed(placement);
                  }});
}

void SimulatedAdSdk::Poll(double realSeconds) {
  now_ = realSeconds;
  // Deliver in order; a delivery may schedule more (those wait for a later poll).
  std::vector<Due> ready;
  for (auto it = due_.begin(); it != due_.end();) {
    if (it->at <= now_) {
      ready.push_back(std::move(*it));
      it = due_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& d : ready) d.fn();
}

}  // namespace engine
