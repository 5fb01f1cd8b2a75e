#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {

// Notifications about the advertising client as a whole.
struct AdClientListener {
  // The Cash features were switched on (true) or off.
  std::function<void(bool open)> featureSwitchChanged;
  // Notifications the game does not support; the SDK may still send them.
  std::function<void(const std::string& version)> abVersion;
  std::function<void(const std::string&product)> purchaseSucceeded, purchaseCancelled;
  std::function<void(int code, const std::string& message)> purchaseError;
  std::function<void(const std::vector<std::string>& products)> incompletePurchases;
  std::function<void(bool available)> subscriptionAvailability;
  std::function<void(std::int64_t startTime)> startTime;
};

// Notifications about rewarded videos, by placement name.
struct AdRewardedListener {
  std::function<void(const std::string&)> playStarted, closed, clicked, rewardEarned;
};

// The advertising and analytics SDK, as the game uses it. Results and notifications arrive
// later, from Poll, on the frame thread.
class AdSdk {
 public:
  virtual ~AdSdk() = default;
  // Exactly one of the two callbacks runs later.
  virtual void Initialize(std::function<void()> success,
                          std::function<void(int code, std::string)> failure) = 0;
  virtual void RegisterClientListener(AdClientListener listener) = 0;
  virtual void RegisterRewardedListener(AdRewardedListener listener) = 0;
  virtual bool IsRewardedAvailable(const std::string& placement) = 0;
  virtual void ShowRewarded(const std::string& placement) = 0;
  virtual void ShowBanner(const std::string& position) = 0;
  virtual void ReportEvent(const std::string& name) = 0;
  // Delivers what is due by `realSeconds` (the session's real time).
  virtual void Poll(double realSeconds) = 0;

  // A video the game itself must draw (the simulated SDK's): its seconds left while one
  // plays. A real SDK draws its own and gives nothing.
  virtual std::optional<double> VideoSecondsLeft() const { return std::nullopt; }
  // The player closed that video before its end: no reward.
  virtual void CloseVideo() {}
};

// How the simulated SDK behaves; every value is a setting.
struct SimulatedAdSdkDef {
  bool initSucceeds = true;
  // The feature-switch value the client listener hears once initialised.
  bool featureSwitch = true;
  bool rewardedAvailable = true;
  // The share of requests for which a video is ready (0..1), drawn from the SDK's own seed.
  double fillRate = 1;
  // Seconds a video plays before its reward is earned.
  double videoSeconds = 0;
  // Seconds from Initialize to its result.
  double initSeconds = 0;
  std::uint64_t seed = 1;
};

// An SDK for the desktop, the headless runner and tests: no network, behaviour from settings.
// A video plays for the configured seconds (the game draws it); watched to the end it earns
// its reward, closed early it earns nothing.
class SimulatedAdSdk final : public AdSdk {
 public:
  explicit SimulatedAdSdk(SimulatedAdSdkDef def = {}) : def_(def), fill_(def.seed) {}
  void Initialize(std::function<void()> success, std::function<void(int, std::string)> failure) override;
  void RegisterClientListener(AdClientListener listener) override { client_ = std::move(listener); }
  void RegisterRewardedListener(AdRewardedListener listener) override { rewarded_ = std::move(listener); }
  bool IsRewardedAvailable(const std::string& placement) override;
  void ShowRewarded(const std::string& placement) override;
  void ShowBanner(const std::string& position) override { bannerPosition = position; }
  void ReportEvent(const std::string& name) override { events.push_back(name); }
  void Poll(double realSeconds) override;
  std::optional<double> VideoSecondsLeft() const override;
  void CloseVideo() override;

  // The answers still to come, oldest first: "start" until Initialize has answered, and
  // "video <placement>" while a video plays.
  std::vector<std::string> InFlight() const;

  SimulatedAdSdkDef& def() { return def_; }
  // The client listener the game registered (tests send it notifications).
  const AdClientListener& client() const { return client_; }
  // What the game asked for, for tests and the driver.
  std::vector<std::string> events;
  std::string bannerPosition;
  int videosShown = 0;
  int videosClosedEarly = 0;

 private:
  struct Due {
    double at;
    std::function<void()> fn;
    // What the answer is, for InFlight.
    std::string what;
  };
  struct Video {
    std::string placement;
    double endsAt;
  };
  SimulatedAdSdkDef def_;
  AdClientListener client_;
  AdRewardedListener rewarded_;
  std::vector<Due> due_;
  std::optional<Video> video_;
  std::mt19937_64 fill_;
  double now_ = 0;
};

}  // namespace engine
