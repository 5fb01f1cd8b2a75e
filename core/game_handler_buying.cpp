// Buying cats and opening beds.
#include <algorithm>
#include <cstdint>

#include <spdlog/spdlog.h>

#include "core/currency_generator.h"
#include "core/game_events.h"
#include "core/game_handler.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/store/saturating_count.h"

void GameHandler::BuyCat() {
  engine::GameObject* selected = scene().selected();
  if (!selected) return;
  const auto found = board().catalogue().PositionOf(selected->name());
  if (!found) return;
  const std::size_t i = *found;
  CurrencyGenerator* generator = board().catalogue().Earnings(i);
  if (!generator) return;
  const auto price = core::ParseAmount(generator->buyingPrice);
  if (!price) {
    spdlog::error("cat {}: its price \"{}\" is not an amount", selected->name(), generator->buyingPrice);
    return;
  }
  if (!(totalCurrency > *price)) {
    events().Publish(core::PurchaseRefused{"NOT ENOUGH MONEY"});
    return;
  }
  engine::GameObject* bed = board().FirstFreeBed();
  if (!bed) {
    events().Publish(core::PurchaseRefused{"BED NOT AVAILABLE"});
    return;
  }
  totalCurrency -= *price;
  events().Publish(core::BalanceChanged{});
  // The label shows the balance paid from at once, not a second later with the next income.
  UpdateCurrency(0);

  store::KeyValueStore& kv = *services().store;
  const std::string counter = "cat" + std::to_string(i);
  const std::int32_t bought = kv.GetInt(counter, 0);
  if (bought == 2) {
    // No cap: a capped price would fall for expensive cats and overflow for the rest.
    generator->buyingPrice = core::AmountText(core::RaisedPrice(*price));
    events().Publish(core::PriceRaised{i, generator->buyingPrice});
  } else {
    store::AddToCount(kv, counter);
  }
  engine::GameObject& cat = board().Place(i, *bed);
  events().Publish(core::CatBought{i, false, &cat});
}

void GameHandler::BuyCatWithAd(std::int32_t position) {
  if (position < 0 || !board().catalogue().Template(static_cast<std::size_t>(position))) {
    spdlog::error("BuyCatWithAd: no cat at catalogue position {}", position);
    return;
  }
  engine::GameObject* bed = board().FirstFreeBed();
  if (!bed) {
    events().Publish(core::PurchaseRefused{"BED NOT AVAILABLE"});
    return;
  }
  engine::GameObject& cat = board().Place(static_cast<std::size_t>(position), *bed);
  events().Publish(core::CatBought{static_cast<std::size_t>(position), true, &cat});
}

void GameHandler::NewKennel() {
  engine::GameObject* opened = board().OpenNextBed();
  // Heard also when every bed was open: the request is answered (sound, pop-up closed).
  events().Publish(core::NewBedGranted{opened});
  CheckKennelLayout();
  // The new bed announces itself as a merge does: it pops in over a burst (its sound is the
  // grant's), where the grid puts it now.
  if (opened) {
    if (auto* grid = board().grid().GetComponent<engine::GridLayout>()) grid->Refresh();
    if (auto* animator = opened->GetComponent<engine::Animator>()) animator->Play("BedShow");
    SpawnMergeEffect(opened->WorldPosition());
  }
  if (board().AllOpen()) services().store->SetInt("BedsFull", 1);
}

void GameHandler::HideKennelButtonWhenAllOpen() {
  if (kennelButton && board().AllOpen()) kennelButton->SetActive(false);
}

void GameHandler::CheckKennelLayout() {
  // Also after a restore: the button would offer a video for a bed that does not exist.
  HideKennelButtonWhenAllOpen();
  const std::size_t open = board().OpenBedCount();
  const auto top = static_cast<std::int32_t>(gridPaddingTop),
             bottom = static_cast<std::int32_t>(gridPaddingBottom);
  if (open >= 16 && open <= 20) {
    AdjustGrid(4, 15, 0, top, bottom, 51.02f, 140, 170, 75);
  } else if (open > 20) {
    AdjustGrid(5, 15, 0, top, bottom, 5, 140, 170, 75);
  } else if (auto* grid = board().grid().GetComponent<engine::GridLayout>();
             grid && !fewBedsRowSpacing.empty()) {
    const std::size_t columns = static_cast<std::size_t>(std::max<std::int32_t>(grid->columns, 1));
    const std::size_t rows = std::max<std::size_t>((open + columns - 1) / columns, 1);
    grid->spacing.y = fewBedsRowSpacing[std::min(rows, fewBedsRowSpacing.size()) - 1];
    grid->paddingTop = gridPaddingTop;
    grid->paddingBottom = gridPaddingBottom;
  }
}

void GameHandler::AdjustGrid(std::int32_t coloumn, std::int32_t paddingLeft, std::int32_t paddingRight,
                             std::int32_t paddingTop, std::int32_t paddingBottom, float spacingX,
                             float spacingY, float sizeX, float sizeY) {
  auto* grid = board().grid().GetComponent<engine::GridLayout>();
  if (!grid) return;
  grid->columns = coloumn;
  grid->paddingLeft = static_cast<float>(paddingLeft);
  grid->paddingRight = static_cast<float>(paddingRight);
  grid->paddingTop = static_cast<float>(paddingTop);
  grid->paddingBottom = static_cast<float>(paddingBottom);
  grid->cellSize = {sizeX, sizeY};
  grid->spacing = {spacingX, spacingY};
}
