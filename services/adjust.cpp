/*
 * Connects the advertising SDK to the game through a single shared instance. Start launches the
 * SDK and registers two listeners, and from then on news arrives through callbacks. The feature
 * switch goes to GoogleSheetsDataLoad, an earned reward to GoogleAdMobController, and the closing
 * of a video goes out as an event. ShowRewarded only asks for a video; whether it pays is learned
 * from the callback.
 */
#include "services/adjust.h"

#include <spdlog/spdlog.h>

#include "config/google_sheets_data_load.h"
#include "core/game_events.h"
#include "platform/engine/scene.h"
#include "platform/sdk/ad_sdk.h"
#include "services/google_admob_controller.h"

Adjust* Adjust::Instance = nullptr;

namespace {
constexpr const char* kPlacement = "game";
}

Adjust::~Adjust() {
  if (Instance == this) Instance = nullptr;
}

void Adjust::OnDestroy() {
  // The comparison matters when a duplicate is destroyed: it must not clear the pointer to the
  // instance in use.
  if (Instance == this) Instance = nullptr;
}

engine::AdSdk* Adjust::Sdk() const { return services().ads; }

void Adjust::Awake() {
  if (Instance && Instance != this) {
    // Destroys the whole game object, including any other components on it.
    scene().Destroy(*gameObject());
    return;
  }
  Instance = this;
}

void Adjust::Start() {
  engine::AdSdk* sdk = Sdk();
  if (!sdk) {
    spdlog::error("no advertising SDK: the game stays behind the loading screen's retry");
    return;
  }
  // isInitialized changes only when the SDK answers, so it is still to be waited for after Start
  // returns.
  sdk->Initialize([this] { isInitialized = true; },
                  [this](int code, const std::string& message) {
                    spdlog::warn("advertising SDK failed to start ({}): {}", code, message);
                    isInitialized = false;
                  });
  engine::AdClientListener client;
  // Only an open switch shows the banner and reports the two events, but the sheet loader is told
  // of both states.
  client.featureSwitchChanged = [sdk](bool open) {
    if (open) {
      sdk->ReportEvent("client_open");
      sdk->ShowBanner("bottom_center");
      sdk->ReportEvent("home_page_impression");
    }
    if (GoogleSheetsDataLoad::instance) GoogleSheetsDataLoad::instance->TurnFeatureOnOff(open);
  };
  // The game has no A/B versions, purchases or subscriptions: such a notification is logged
  // and changes nothing (failing inside the SDK's callback would end the process).
  auto unsupported = [](const char* what) {
    spdlog::warn("advertising SDK: {} is not supported; ignored", what);
  };
  client.abVersion = [unsupported](const std::string&) { unsupported("the A/B version notification"); };
  client.purchaseSucceeded = [unsupported](const std::string&) { unsupported("a purchase"); };
  client.purchaseCancelled = [unsupported](const std::string&) { unsupported("a cancelled purchase"); };
  client.purchaseError = [unsupported](int, const std::string&) { unsupported("a purchase error"); };
  client.incompletePurchases = [unsupported](const std::vector<std::string>&) {
    unsupported("the list of incomplete purchases");
  };
  client.subscriptionAvailability = [unsupported](bool) { unsupported("subscription availability"); };
  client.startTime = [unsupported](std::int64_t) { unsupported("the start time notification"); };
  sdk->RegisterClientListener(std::move(client));
  engine::AdRewardedListener rewarded;
  rewarded.rewardEarned = [](const std::string&) {
    // The controller is looked up when the reward arrives, not when the listener is registered, so
    // a reward without a controller is ignored.
    if (GoogleAdMobController::Instance) GoogleAdMobController::Instance->Reward();
  };
  // Heard by whoever waits for a video that may never pay (the spin button).
  rewarded.closed = [](const std::string&) {
    if (Instance) Instance->events().Publish(core::RewardedVideoClosed{});
  };
  sdk->RegisterRewardedListener(std::move(rewarded));
  sdk->IsRewardedAvailable(kPlacement);
}

// Without an SDK the answer is false, and ShowRewarded does nothing.
bool Adjust::IsRewardedAvailable() { return Sdk() && Sdk()->IsRewardedAvailable(kPlacement); }

void Adjust::ShowRewarded() {
  if (Sdk()) Sdk()->ShowRewarded(kPlacement);
}
