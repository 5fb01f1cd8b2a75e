/*
 * Shows sale amounts on the sell zone by two separate routes. Update polls the held cat each frame
 * for the preview, while the subscription made in Awake reacts to a finished sale with the amount
 * the event carries. Both write through the same helpers, so the two amounts are formatted alike.
 */
#include "ui/sell_target.h"

#include "board/drag_object.h"
#include "core/currency.h"
#include "core/currency_generator.h"
#include "core/game_events.h"
#include "platform/engine/scene.h"
#include "platform/ui/widgets.h"

namespace {

// An amount as the board writes it: "+33", "+1.23K".
std::string Gain(const core::Amount& amount) {
  // When there is no abbreviated form, the plain amount text stands in.
  return "+" + core::AbbreviateLabel(amount).value_or(core::AmountText(amount));
}

void SetText(engine::GameObject* o, const std::string& text) {
  if (auto* label = o ? o->GetComponent<engine::Text>() : nullptr) label->text = text;
}

}  // namespace

void SellTarget::Awake() {
  Subscribe<core::CatSold>([this](const core::CatSold& sold) {
    engine::GameObject* gained = gameObject()->Find("Gained");
    if (!gained) return;
    SetText(gained, Gain(sold.paid));
    gained->SetActive(true);
    if (auto* animator = gained->GetComponent<engine::Animator>()) animator->Play("FloatingCurrency");
  });
}

void SellTarget::Update() {
  engine::GameObject* target = gameObject()->Find("Target");
  if (!target) return;
  DragObject* held = DragObject::dragged.get();
  engine::GameObject* cat = held ? held->gameObject() : nullptr;
  const bool show = cat && cat->activeInHierarchy();
  // Switched only on a change, so SetActive is not called every frame.
  if (target->activeSelf() != show) target->SetActive(show);
  if (!show) return;
  // What a sale pays: a third of the price, the remainder dropped.
  core::Amount paid = 0;
  // A price of 100 pays 33; a cat without a generator or a readable price shows the amount 0.
  if (auto* generator = cat->GetComponent<CurrencyGenerator>())
    if (auto price = core::ParseAmount(generator->buyingPrice)) paid = *price / 3;
  SetText(target->Find("Label/Price"), Gain(paid));
}
