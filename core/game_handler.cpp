/*
 * Brings the game controller up and handles the balance, the level slider, the sound switch and
 * requests for rewarded videos. Awake takes the shared `instance` and builds the board; Start then
 * reads the stored merge count and starts the balloon clock. Balance changes and video requests go
 * out as events, delivered before the publishing call returns. The last two methods tie fields and
 * actions to names, so those strings must stay in step with whatever refers to them.
 */
#include "core/game_handler.h"

#include <cstdio>

#include <spdlog/spdlog.h>

#include "core/game_events.h"
#include "persistence/save_keys.h"
#include "platform/engine/scene.h"
#include "platform/sdk/daily_rewards.h"
#include "platform/store/key_value_store.h"

GameHandler* GameHandler::instance = nullptr;

GameHandler::~GameHandler() {
  // Cleared only while it still points here: a newer controller may have taken the place already.
  if (instance == this) instance = nullptr;
}

void GameHandler::Awake() {
  instance = this;
  board_.Make(scene(), *platformsParent, catsList);
  if (loading) loading->SetActive(true);
  // On a day with a reward waiting, the daily counts restart. This has to precede Start, which
  // loads "NumberOfMerges" into memory; later, CountMerge would write the old total back.
  if (rewards && rewards->IsRewardAvailable()) {
    services().store->SetString("NumberOfMerges", "0");
    services().store->SetInt("TimesCashRewardedToday", 0);
  }
}

void GameHandler::Start() {
  UpdateSlider();
  // A scene with every bed open offers no new one (the grid keeps the scene's layout).
  HideKennelButtonWhenAllOpen();
  balloonSpawnIntervalHolder = balloonSpawnInterval;
  // A damaged entry counts as no merges rather than stopping the start.
  numberOfMerges = core::ParseInt64(services().store->GetString("NumberOfMerges", "0")).value_or(0);
  SpawnBalloon();
}

void GameHandler::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// A change of 0 announces nothing and only redraws the label, which BuyCat relies on after taking
// the price off itself. Listeners run before the label is rewritten, so they see the new total
// beside the old text.
void GameHandler::UpdateCurrency(const core::Amount& currencyToAdd) {
  totalCurrency += currencyToAdd;
  if (currencyToAdd != 0) events().Publish(core::BalanceChanged{currencyToAdd});
  totalCurrencyText->text = balanceText_.After(totalCurrency, currencyToAdd);
  AbbreviateTxt(*totalCurrencyText);
}

void GameHandler::UpdateSlider() {
  if (!lvlSlider) return;
  // Without saving, no cat has been announced.
  const persistence::SaveKeys* keys = persistence::SaveKeys::current;
  const std::int32_t announced = keys ? services().store->GetInt(keys->NEW_CAT, 0) : 0;
  // The slider stands one above the stored number: 4 stored gives 5, and nothing stored gives 1.
  // The label reads the value back from the slider, so the two agree, and "%g" prints it as "5"
  // without decimals.
  lvlSlider->SetValue(static_cast<float>(announced) + 1.0f);
  engine::GameObject* third = lvlSlider->gameObject()->GetChild(2);
  if (auto* label = third ? third->GetComponent<engine::Text>() : nullptr) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(lvlSlider->value()));
    label->text = text;
  }
}

void GameHandler::Sound() {
  engine::Audio* audio = services().audio;
  // A volume of 0.1 or less counts as off, so the next press turns the sound up instead of muting
  // it.
  if (!audio) return;
  // On again at the player's volume.
  audio->SetMasterVolume(audio->masterVolume() > 0.1f ? 0.0f : audio->onVolume());
}

void GameHandler::PlayRewardedAd(std::int32_t rewardId) {
  // Recorded before the event goes out, because a handler may grant the reward inside the Publish
  // call.
  videoRewardId = rewardId;
  // The rewarded-ad controller hears it and shows the video (or grants the bonus at once).
  events().Publish(core::RewardedAdRequested{rewardId});
}

void GameHandler::AbbreviateTxt(engine::Text& txt) {
  // Not an amount, or below 1000: the label stays as it is.
  core::AbbreviateLabelText(txt.text);
}

void GameHandler::VisitFields(engine::FieldVisitor& v) {
  // The required entries are used without a null check: UpdateCurrency writes through the label,
  // and Awake dereferences `platformsParent`.
  engine::RequiredRef(v, "totalCurrencyText", totalCurrencyText);
  engine::RequiredField(v, "platformsParent", platformsParent);
  v.Field("kennelButton", kennelButton);
  v.Field("gridPaddingTop", gridPaddingTop);
  v.Field("gridPaddingBottom", gridPaddingBottom);
  v.Field("fewBedsRowSpacing", fewBedsRowSpacing);
  v.Field("loading", loading);
  engine::RefField(v, "autoMergetimerText", autoMergetimerText);
  engine::RefField(v, "autoMergeButton", autoMergeButton);
  engine::RefField(v, "doubleMoneyTimerText", doubleMoneyTimerText);
  engine::RefField(v, "doubleMoneyButton", doubleMoneyButton);
  engine::RefField(v, "balloonTimerText", balloonTimerText);
  engine::RefField(v, "lvlSlider", lvlSlider);
  engine::RefField(v, "rewards", rewards);
  engine::RequiredField(v, "catsList", catsList);
  v.Field("catsSpawnEffect", catsSpawnEffect);
  v.Field("fortuneWindow", fortuneWindow);
  v.Field("withdrawalWindow", withdrawalWindow);
  v.Field("balloon", balloon);
  v.Field("balloonSpawnInterval", balloonSpawnInterval);
}

void GameHandler::Methods(engine::MethodTable& t) {
  t.Add("BuyCat", [this] { BuyCat(); });
  t.Add("GetReward", [this] { GetReward(); });
  t.Add("NewKennel", [this] { NewKennel(); });
  t.Add("Sound", [this] { Sound(); });
  t.Add("StartMerge", [this] { StartMerge(); });
  t.Add("UpdateSlider", [this] { UpdateSlider(); });
  t.Add("SetCatToBuy", [this](const engine::Arg& a) {
    // Whole numbers arrive as 64-bit and are narrowed to 32; an argument of another type makes the
    // call do nothing.
    if (auto* x = std::get_if<std::int64_t>(&a)) SetCatToBuy(static_cast<std::int32_t>(*x));
  });
  t.Add("PlayRewardedAd", [this](const engine::Arg& a) {
    if (auto* x = std::get_if<std::int64_t>(&a)) PlayRewardedAd(static_cast<std::int32_t>(*x));
  });
}
