/*
 * Acts as an advertising SDK driven by settings: Initialize queues its answer, ShowRewarded starts
 * a video, and Poll delivers whatever has come due. Times count from now_, which moves only in
 * Poll, so without polling no start answer arrives and no video reaches its end.
 */
#include "platform/sdk/ad_sdk.h"

#include <algorithm>

namespace engine {

void SimulatedAdSdk::Initialize(std::function<void()> success,
                                std::function<void(int, std::string)> failure) {
  // def_ is read when the answer is delivered, so changes made through def() until then still
  // count.
  due_.push_back({now_ + def_.initSeconds,
                  [this, success, failure] {
                    if (def_.initSucceeds) {
                      if (success) success();
                      // A real SDK tells the feature switch once it is up.
                      if (client_.featureSwitchChanged) client_.featureSwitchChanged(def_.featureSwitch);
                    } else if (failure) {
                      failure(1, "the simulated advertising SDK is set to fail");
                    }
                  },
                  "start"});
}

bool SimulatedAdSdk::IsRewardedAvailable(const std::string&) {
  if (!def_.rewardedAvailable) return false;
  if (def_.fillRate >= 1) return true;
  // 53 random bits as a fraction in [0, 1).
  const double draw = static_cast<double>(fill_() >> 11) / 9007199254740992.0;
  // Each call below a full rate draws anew, so two questions in a row may get different answers; a
  // rate of 0 never passes, as no draw is below 0.
  return draw < def_.fillRate;
}

void SimulatedAdSdk::ShowRewarded(const std::string& placement) {
  if (video_) return;  // one video at a time
  ++videosShown;
  video_ = Video{placement, now_ + std::max(def_.videoSeconds, 0.0)};
  if (rewarded_.playStarted) rewarded_.playStarted(placement);
}

std::optional<double> SimulatedAdSdk::VideoSecondsLeft() const {
  if (!video_) return std::nullopt;
  return std::max(video_->endsAt - now_, 0.0);
}

void SimulatedAdSdk::CloseVideo() {
  if (!video_) return;
  const std::string placement = video_->placement;
  // Cleared before the listener runs, so that it may start the next video from inside the
  // callback.
  video_.reset();
  ++videosClosedEarly;
  if (rewarded_.closed) rewarded_.closed(placement);
}

std::vector<std::string> SimulatedAdSdk::InFlight() const {
  std::vector<std::string> answers;
  for (const Due& d : due_) answers.push_back(d.what);
  if (video_) answers.push_back("video " + video_->placement);
  return answers;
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
  // Checked after the deliveries: a video of 0 seconds started by one of them has endsAt equal to
  // now_ and earns its reward in this same poll.
  if (video_ && video_->endsAt <= now_) {
    const std::string placement = video_->placement;
    video_.reset();
    if (rewarded_.rewardEarned) rewarded_.rewardEarned(placement);
    if (rewarded_.closed) rewarded_.closed(placement);
  }
}

}  // namespace engine
