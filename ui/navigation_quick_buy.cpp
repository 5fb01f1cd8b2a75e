// The quick-buy bar's offers and the new-cat pop-up.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include <spdlog/spdlog.h>

#include "config/google_sheets_data_load.h"
#include "core/currency.h"
#include "core/currency_generator.h"
#include "core/game_events.h"
#include "core/game_handler.h"
#include "persistence/save_keys.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"
#include "rewards/shop_cats.h"
#include "ui/navigation.h"

namespace {

// Where the bar's icon sits: centred for a video offer, left of the price for a price offer.
constexpr float kVideoIconX = 0, kMoneyIconX = -56;

// The catalogue position of the highest cat the new-cat pop-up announced (0 before any).
std::int32_t Announced(store::KeyValueStore& kv) {
  const persistence::SaveKeys* keys = persistence::SaveKeys::current;
  return keys && !keys->NEW_CAT.empty() ? kv.GetInt(keys->NEW_CAT, 0) : 0;
}

// The entry of a tuning list at `position`, or null (logged) when there is none.
const std::string* Entry(const char* name, const std::vector<std::string>* list, std::int32_t position) {
  if (!list || position < 0 || static_cast<std::size_t>(position) >= list->size()) {
    spdlog::warn("{} has no entry for position {}", name, position);
    return nullptr;
  }
  return &(*list)[static_cast<std::size_t>(position)];
}

// The offer buttons k with `low` <= k < b for the range "a,b" at `position`, where `low` is
// a - 1 for a refresh and a for a new cat; nothing (logged) when the entry is missing,
// malformed or names no button of the bar.
std::optional<std::pair<std::int32_t, std::int32_t>> OfferRange(std::int32_t position, bool fromBelow,
                                                                std::size_t offers) {
  GoogleSheetsDataLoad* tuning = GoogleSheetsDataLoad::instance;
  const std::string* text =
      Entry("displayPetLevelRanges", tuning ? &tuning->displayPetLevelRanges : nullptr, position);
  if (!text) return std::nullopt;
  const auto range = core::ParsePair(*text);
  if (!range) {
    spdlog::warn("displayPetLevelRanges at {}: \"{}\" is not two whole numbers a,b", position, *text);
    return std::nullopt;
  }
  const std::int64_t low = static_cast<std::int64_t>(range->first) - (fromBelow ? 1 : 0);
  const std::int64_t high = range->second;
  if (low < 0 || high <= low || high > static_cast<std::int64_t>(offers)) {
    spdlog::warn("displayPetLevelRanges at {}: \"{}\" offers no cat of the bar's {}", position, *text,
                 offers);
    return std::nullopt;
  }
  return std::make_pair(static_cast<std::int32_t>(low), static_cast<std::int32_t>(high));
}

// R, the odds of a video offer: 1 / rate rounded to the nearest whole number, halves to the
// even one, and no more than the largest 32-bit number (a tiny rate would overflow it).
std::int32_t VideoOdds(float rate) {
  const float q = 1.0f / rate;
  if (!(q < static_cast<float>(std::numeric_limits<std::int32_t>::max())))
    return std::numeric_limits<std::int32_t>::max();
  const float whole = std::floor(q), rest = q - whole;
  float rounded = whole;
  if (rest > 0.5f || (rest == 0.5f && std::fmod(whole, 2.0f) != 0)) rounded = whole + 1;
  return static_cast<std::int32_t>(rounded);
}

}  // namespace

void Navigation::ScheduleQuickBuy() {
  GoogleSheetsDataLoad* tuning = GoogleSheetsDataLoad::instance;
  std::int32_t every = tuning ? tuning->displayRefreshRate : 15;
  // Shorter would re-arm with no delay and redraw the bar every frame.
  if (every < 1) {
    spdlog::warn("displayRefreshRate {} is below a second; the quick-buy bar refreshes every second", every);
    every = 1;
  }
  CancelInvoke("RefreshQuickBuy");
  Invoke(
      every, [this] { RefreshQuickBuy(); }, engine::TimeBase::Game, "RefreshQuickBuy");
}

void Navigation::Update() {
  // After a restart the bar's first offer is drawn at once from the restored game (the cat
  // announced last), not after a whole refresh period of the scene's level-1 offer.
  if (firstOfferDrawn_ || !quickBuyParent) return;
  GoogleSheetsDataLoad* tuning = GoogleSheetsDataLoad::instance;
  const auto s = static_cast<std::size_t>(std::max(Announced(*services().store), 0));
  if (!tuning || s >= tuning->displayPetLevelRanges.size() || s >= tuning->adBuyRates.size()) return;
  RefreshQuickBuy();
}

void Navigation::RefreshQuickBuy() {
  firstOfferDrawn_ = true;
  scene().clock().SetTimeScale(1);
  // The chain goes on whatever this offer finds: a bad entry costs one offer, not the bar.
  ScheduleQuickBuy();
  if (!quickBuyParent) return;
  const std::int32_t s = Announced(*services().store);
  const auto range = OfferRange(s, /*fromBelow=*/true, quickBuyParent->childCount());
  GoogleSheetsDataLoad* tuning = GoogleSheetsDataLoad::instance;
  const std::string* rateText = Entry("adBuyRates", tuning ? &tuning->adBuyRates : nullptr, s);
  if (!range || !rateText) return;
  const auto rate = core::ParseFloat(*rateText);
  if (!rate) {
    spdlog::warn("adBuyRates at {}: \"{}\" is not a number", s, *rateText);
    return;
  }

  engine::Random& random = services().random;
  const std::int32_t k = random.Range(range->first, range->second);
  // A rate of 0 or less offers no video: its odds 1 / rate would be endless.
  bool video = false;
  if (*rate > 0) {
    const std::int32_t odds = VideoOdds(*rate);
    const std::int32_t r = odds > 1 ? random.Range(0, odds) : 0;
    video = *rate >= static_cast<float>(r);
  }

  for (engine::GameObject* offer : quickBuyParent->Children()) offer->SetActive(false);
  engine::GameObject* offer = quickBuyParent->GetChild(static_cast<std::size_t>(k));
  offer->SetActive(true);
  auto* button = offer->GetComponent<engine::Button>();
  engine::GameObject* icon = offer->GetChild(1);
  auto* iconImage = icon ? icon->GetComponent<engine::Image>() : nullptr;
  engine::GameObject* labelObject = offer->GetChild(2);
  auto* label = labelObject ? labelObject->GetComponent<engine::Text>() : nullptr;
  if (button) button->RemoveAllListeners();
  float iconX = kMoneyIconX;
  if (video) {
    if (button) {
      button->AddListener([k] {
        if (GameHandler::instance) GameHandler::instance->catToBuy = k;
      });
      button->AddListener([] {
        if (GameHandler::instance) GameHandler::instance->PlayRewardedAd(9);
      });
    }
    if (label) label->text = "";
    if (iconImage) iconImage->sprite = videoIcon;
    iconX = kVideoIconX;
  } else {
    if (button)
      button->AddListener([] {
        if (GameHandler::instance) GameHandler::instance->BuyCat();
      });
    if (ShopCats::instance) ShopCats::instance->MaskCats();
    const board::Catalogue* cats = ShopCats::instance ? ShopCats::instance->catsList() : nullptr;
    CurrencyGenerator* price = cats ? cats->Earnings(static_cast<std::size_t>(k)) : nullptr;
    if (label && price) {
      label->text = price->buyingPrice;
      GameHandler::AbbreviateTxt(*label);
    }
    if (iconImage) iconImage->sprite = moneyicon;
  }
  if (icon) scene().tweens().AnchorPos(*icon, {iconX, icon->anchoredPosition().y}, 0);
}

void Navigation::NewCatUnlockPopUp(const std::string& sprite, const std::string& level,
                                   const std::string& kind, std::int32_t index) {
  scene().clock().SetTimeScale(1);
  store::KeyValueStore& kv = *services().store;
  if (Announced(kv) >= index) return;
  newCatAnnouncements.push_back({sprite, level, kind, index});
  if (const persistence::SaveKeys* keys = persistence::SaveKeys::current; keys && !keys->NEW_CAT.empty())
    kv.SetInt(keys->NEW_CAT, index);

  // The bar offers a cat of the new level's range; without one it keeps its offer and the
  // pop-up still shows.
  if (quickBuyParent) {
    if (const auto range = OfferRange(index, /*fromBelow=*/false, quickBuyParent->childCount())) {
      const std::int32_t k = services().random.Range(range->first, range->second);
      for (engine::GameObject* offer : quickBuyParent->Children()) offer->SetActive(false);
      quickBuyParent->GetChild(static_cast<std::size_t>(k))->SetActive(true);
    }
  }
  if (ShopCats::instance) ShopCats::instance->MaskCats();
  if (GameHandler::instance) GameHandler::instance->UpdateSlider();
  OpenInTurn([this, sprite, level, kind] { ShowNewCat(sprite, level, kind); });
}

void Navigation::ShowNewCat(const std::string& sprite, const std::string& level, const std::string& kind) {
  scene().clock().SetTimeScale(1);
  // A scene without the pop-up shows nothing, so nothing may mark the interface busy.
  if (newCatPopUp) {
    scene().events().Publish(core::NewCatShown{});
    uiEnabled = true;
  }
  if (newCatPopUp && fader) {
    fader->SetActive(true);
    KillFaderTweens();
  }
  if (newCatImage) newCatImage->sprite = sprite;
  if (newCatNameText) newCatNameText->text = services().Localized(kind);
  if (newCatLevelText) newCatLevelText->text = services().Formatted("Level: {0}", {level});
  if (!newCatPopUp) return;
  newCatPopUp->SetActive(true);
  if (auto* animator = newCatPopUp->GetComponent<engine::Animator>()) animator->Play("PopUpOpen");
  engine::GameObject* popUp = newCatPopUp;
  Invoke(1, [this, popUp] { StopTime(popUp); });
}
