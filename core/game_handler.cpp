#include "core/game_handler.h"

#include <cstdio>

#include <spdlog/spdlog.h>

#include "persistence/state_saving.h"
#include "platform/engine/scene.h"
#include "platform/sdk/daily_rewards.h"
#include "platform/store/key_value_store.h"
#include "services/google_admob_controller.h"

GameHandler* GameHandler::instance = nullptr;

GameHandler::~GameHandler() {
  if (instance == this) instance = nullptr;
}

void GameHandler::Awake() {
  instance = this;
  if (loading) loading->SetActive(true);
  if (rewards && rewards->IsRewardAvailable()) {
    services().store->SetString("NumberOfMerges", "0");
    services().store->SetInt("TimesCashRewardedToday", 0);
  }
}

void GameHandler::Start() {
  UpdateSlider();
  balloonSpawnIntervalHolder = balloonSpawnInterval;
  // A damaged entry counts as no merges rather than stopping the start.
  numberOfMerges = core::ParseInt64(services().store->GetString("NumberOfMerges", "0")).value_or(0);
  SpawnBalloon();
}

void GameHandler::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameHandler::UpdateCurrency(const core::Amount& currencyToAdd) {
  totalCurrency += currencyToAdd;
  if (!totalCurrencyText) return;
  totalCurrencyText->text = core::AmountText(totalCurrency);
  AbbreviateTxt(*totalCurrencyText);
}

void GameHandler::UpdateSlider() {
  if (!lvlSlider) return;
  const std::string newCatKey =
      StateSaving::instance ? StateSaving::instance->NEW_CAT : std::string("NewCat");
  lvlSlider->SetValue(static_cast<float>(services().store->GetInt(newCatKey, 0)) + 1.0f);
  engine::GameObject* third = lvlSlider->gameObject()->GetChild(2);
  if (auto* label = third ? third->GetComponent<engine::Text>() : nullptr) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(lvlSlider->value()));
    label->text = text;
  }
}

void GameHandler::Sound() {
  engine::Audio* audio = services().audio;
  if (!audio) return;
  audio->SetMasterVolume(audio->masterVolume() > 0.1f ? 0.0f : 1.0f);
}

void GameHandler::PlayRewardedAd(std::int32_t rewardId) {
  videoRewardId = rewardId;
  if (GoogleAdMobController::Instance) GoogleAdMobController::Instance->ShowRewardedAd();
}

void GameHandler::AbbreviateTxt(engine::Text& txt) {
  const auto amount = core::ParseAmount(txt.text);
  if (!amount) return;  // not an amount: leave the label as it is
  if (auto shortened = core::AbbreviateLabel(*amount)) txt.text = *shortened;
}

void GameHandler::SpawnBalloon() {}

void GameHandler::VisitFields(engine::FieldVisitor& v) {
  engine::RefField(v, "totalCurrencyText", totalCurrencyText);
  v.Field("platformsParent", platformsParent);
  v.Field("kennelButton", kennelButton);
  v.Field("loading", loading);
  engine::RefField(v, "autoMergetimerText", autoMergetimerText);
  engine::RefField(v, "autoMergeButton", autoMergeButton);
  engine::RefField(v, "doubleMoneyTimerText", doubleMoneyTimerText);
  engine::RefField(v, "doubleMoneyButton", doubleMoneyButton);
  engine::RefField(v, "balloonTimerText", balloonTimerText);
  engine::RefField(v, "lvlSlider", lvlSlider);
  engine::RefField(v, "rewards", rewards);
  v.Field("catsList", catsList);
  v.Field("catsSpawnEffect", catsSpawnEffect);
  v.Field("fortuneWindow", fortuneWindow);
  v.Field("withdrawalWindow", withdrawalWindow);
  v.Field("balloon", balloon);
  v.Field("balloonSpawnInterval", balloonSpawnInterval);
}

void GameHandler::Methods(engine::MethodTable& t) {
  t.Add("BuyCat", [this] { BuyCat(); });
  t.Add("NewKennel", [this] { NewKennel(); });
  t.Add("Sound", [this] { Sound(); });
  t.Add("StartMerge", [this] { StartMerge(); });
  t.Add("UpdateSlider", [this] { UpdateSlider(); });
  t.Add("SetCatToBuy", [this](const engine::Arg& a) {
    if (auto* x = std::get_if<std::int64_t>(&a)) SetCatToBuy(static_cast<std::int32_t>(*x));
  });
  t.Add("PlayRewardedAd", [this](const engine::Arg& a) {
    if (auto* x = std::get_if<std::int64_t>(&a)) PlayRewardedAd(static_cast<std::int32_t>(*x));
  });
}
