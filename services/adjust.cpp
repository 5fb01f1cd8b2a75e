#include "services/adjust.h"

#include <spdlog/spdlog.h>

#include "config/google_sheets_data_load.h"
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
  if (Instance == this) Instance = nullptr;
}

engine::AdSdk* Adjust::Sdk() const { return services().ads; }

void Adjust::Awake() {
  if (Instance && Instance != this) {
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
  sdk->Initialize([this] { isInitialized = true; },
                  [this](int code, const std::string& message) {
                    spdlog::warn("advertising SDK failed to start ({}): {}", code, message);
                    isInitialized = false;
                  });
  engine::AdClientListener client;
  client.featureSwitchChanged = [sdk](bool open) {
    if (open) {
      sdk->ReportEvent("client_open");
      sdk->ShowBanner("bottom_center");
      sdk->ReportEvent("home_page_impression");
    }
    if (GoogleSheetsDataLoad::instance) GoogleSheetsDataLoad::instance->TurnFeatureOnOff(open);
  };
  sdk->RegisterClientListener(std::move(client));
  engine::AdRewardedListener rewarded;
  rewarded.rewardEarned = [](const std::string&) {
    if (GoogleAdMobController::Instance) GoogleAdMobController::Instance->Reward();
  };
  sdk->RegisterRewardedListener(std::move(rewarded));
  sdk->IsRewardedAvailable(kPlacement);
}

bool Adjust::IsRewardedAvailable() { return Sdk() && Sdk()->IsRewardedAvailable(kPlacement); }

void Adjust::ShowRewarded() {
  if (Sdk()) Sdk()->ShowRewarded(kPlacement);
}
