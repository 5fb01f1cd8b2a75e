/*
 * Recolours a price label each frame by comparing the balance with its cat's price. Update finds
 * the cat by the parent's name in the board's catalogue and reads the price from its generator, so
 * a change in either shows without a notification.
 */
#include "ui/price_tint.h"

#include <algorithm>
#include <cctype>

#include "core/currency.h"
#include "core/currency_generator.h"
#include "core/game_handler.h"
#include "platform/engine/scene.h"
#include "platform/ui/widgets.h"

namespace {
// A dull slate: still readable on the offer buttons, plainly not on offer.
constexpr engine::Color kMuted{0.36f, 0.4f, 0.48f, 1};
}  // namespace

void PriceTint::Update() {
  auto* label = gameObject()->GetComponent<engine::Text>();
  GameHandler* game = GameHandler::instance;
  engine::GameObject* owner = gameObject()->parent();
  if (!label || !game || !owner) return;
  // Taken once, before the first write below; taken later, it could capture the muted colour.
  if (!own_) own_ = label->color;
  bool muted = false;
  const bool figure = std::any_of(label->text.begin(), label->text.end(),
                                  [](unsigned char c) { return std::isdigit(c) != 0; });
  if (figure)
    if (auto position = game->board().catalogue().PositionOf(owner->name()))
      if (CurrencyGenerator* earnings = game->board().catalogue().Earnings(*position))
        if (auto price = core::ParseAmount(earnings->buyingPrice))
          muted = !(game->totalCurrency > *price);  // a purchase needs more than the price
  // A price of 100 stays muted at a balance of 100 and clears at 101. A name, generator or price
  // that cannot be resolved leaves `muted` false.
  label->color = muted ? kMuted : *own_;
}
