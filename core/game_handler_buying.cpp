// Buying cats and opening beds.
#include <spdlog/spdlog.h>

#include "board/drag_object.h"
#include "core/currency_generator.h"
#include "core/game_handler.h"
#include "persistence/achievements.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"
#include "rewards/shop_cats.h"
#include "ui/navigation.h"
#include "ui/sound_manager.h"

namespace {

void PlaySound(const std::string SoundManager::*clip) {
  if (SoundManager::instance) SoundManager::instance->playSound(SoundManager::instance->*clip);
}

void Notify(const std::string& message) {
  if (Navigation::instance) Navigation::instance->NotificationPopUp(message);
}

// Purchases count toward "buy 50 cats" and the daily "buy 10 cats".
void CountPurchase() {
  Achievements* a = Achievements::instance;
  if (!a) return;
  if (a->buy50Cats != 50) ++a->buy50Cats;
  if (a->buy10Cats != 10) ++a->buy10Cats;
}

}  // namespace

engine::GameObject* GameHandler::FirstFreeBed() const {
  if (!platformsParent) return nullptr;
  for (engine::GameObject* bed : platformsParent->Children())
    if (bed->activeSelf() && bed->childCount() == 0) return bed;
  return nullptr;
}

engine::GameObject& GameHandler::PlaceCat(std::size_t position, engine::GameObject& bed) {
  engine::GameObject& cat = scene().Instantiate(*catsList[position], &bed);
  cat.SetName(catsList[position]->name());
  cat.localPosition = {0, 0, 0};
  if (auto* drag = cat.GetComponent<DragObject>()) {
    drag->startPosition = cat.localPosition;
    drag->startScale = cat.localScale;
  }
  return cat;
}

void GameHandler::BuyCat() {
  engine::GameObject* selected = scene().selected();
  if (!selected) return;
  std::size_t i = 0;
  while (i < catsList.size() && !(catsList[i] && catsList[i]->name() == selected->name())) ++i;
  if (i == catsList.size()) return;
  auto* generator = catsList[i]->GetComponent<CurrencyGenerator>();
  if (!generator) return;
  const auto price = core::ParseAmount(generator->buyingPrice);
  if (!price) {
    spdlog::error("cat {}: its price \"{}\" is not an amount", catsList[i]->name(), generator->buyingPrice);
    return;
  }
  if (!(totalCurrency > *price)) {
    Notify("NOT ENOUGH MONEY");
    return;
  }
  engine::GameObject* bed = FirstFreeBed();
  if (!bed) {
    Notify("BED NOT AVAILABLE");
    return;
  }
  CountPurchase();
  PlaySound(&SoundManager::sound4);
  totalCurrency -= *price;

  store::KeyValueStore& kv = *services().store;
  const std::string counter = "cat" + std::to_string(i);
  const std::int32_t bought = kv.GetInt(counter, 0);
  if (bought == 2) {
    // No cap: a capped price would fall for expensive cats and overflow for the rest.
    generator->buyingPrice = core::AmountText(core::RaisedPrice(*price));
    engine::GameObject* quickBuy = Navigation::instance ? Navigation::instance->quickBuyParent : nullptr;
    engine::GameObject* row = quickBuy ? quickBuy->GetChild(i) : nullptr;
    engine::GameObject* labelObject = row ? row->GetChild(2) : nullptr;
    if (auto* label = labelObject ? labelObject->GetComponent<engine::Text>() : nullptr) {
      label->text = generator->buyingPrice;
      AbbreviateTxt(*label);
    }
    if (ShopCats::instance) ShopCats::instance->MaskCats();
  } else {
    kv.SetInt(counter, bought + 1);
  }
  PlaceCat(i, *bed);
}

void GameHandler::BuyCatWithAd(std::int32_t position) {
  if (position < 0 || static_cast<std::size_t>(position) >= catsList.size() || !catsList[position]) {
    spdlog::error("BuyCatWithAd: no cat at catalogue position {}", position);
    return;
  }
  engine::GameObject* bed = FirstFreeBed();
  if (!bed) {
    Notify("BED NOT AVAILABLE");
    return;
  }
  CountPurchase();
  PlaySound(&SoundManager::sound4);
  PlaceCat(static_cast<std::size_t>(position), *bed);
}

void GameHandler::NewKennel() {
  PlaySound(&SoundManager::sound4);
  if (Navigation::instance) Navigation::instance->CloseKennelPopUp();
  if (!platformsParent) return;
  for (engine::GameObject* bed : platformsParent->Children())
    if (!bed->activeSelf()) {
      bed->SetActive(true);
      break;
    }
  CheckKennelLayout();
  bool allOpen = true;
  for (engine::GameObject* bed : platformsParent->Children()) allOpen = allOpen && bed->activeSelf();
  if (allOpen) {
    services().store->SetInt("BedsFull", 1);
    if (kennelButton) kennelButton->SetActive(false);
  }
}

void GameHandler::CheckKennelLayout() {
  if (!platformsParent) return;
  int open = 0;
  for (engine::GameObject* bed : platformsParent->Children()) open += bed->activeSelf() ? 1 : 0;
  if (open >= 16 && open <= 20) {
    AdjustGrid(4, 15, 0, 628, 0, 51.02f, 140, 170, 75);
  } else if (open > 20) {
    AdjustGrid(5, 15, 0, 628, 0, 5, 140, 170, 75);
  }
}

void GameHandler::AdjustGrid(std::int32_t coloumn, std::int32_t paddingLeft, std::int32_t paddingRight,
                             std::int32_t paddingTop, std::int32_t paddingBottom, float spacingX,
                             float spacingY, float sizeX, float sizeY) {
  auto* grid = platformsParent->GetComponent<engine::GridLayout>();
  if (!grid) return;
  grid->columns = coloumn;
  grid->paddingLeft = static_cast<float>(paddingLeft);
  grid->paddingRight = static_cast<float>(paddingRight);
  grid->paddingTop = static_cast<float>(paddingTop);
  grid->paddingBottom = static_cast<float>(paddingBottom);
  grid->cellSize = {sizeX, sizeY};
  grid->spacing = {spacingX, spacingY};
}
