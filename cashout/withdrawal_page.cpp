/*
 * Turns a press on an amount button into a display of stored Cash against the amount printed on
 * that button. Start wires the buttons to SetValues, which takes the amount from the button's own
 * label, so changing a label changes the goal. It reads the store but writes only to widgets.
 */
#include "cashout/withdrawal_page.h"

#include "core/cash_text.h"
#include "core/currency.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"

void WithdrawalPage::Start() {
  for (engine::Button* button : buttons)
    if (button)
      button->AddListener([this, object = button->gameObject()->handle()] {
        // The handle is resolved at each press, so a press whose object is gone does nothing.
        if (engine::GameObject* o = object.get()) SetValues(*o);
      });
}

void WithdrawalPage::SetValues(engine::GameObject& btn) {
  engine::GameObject* holder = btn.GetChild(1);
  engine::GameObject* label = holder ? holder->GetChild(0) : nullptr;
  auto* printed = label ? label->GetComponent<engine::Text>() : nullptr;
  if (!printed) return;
  const std::string amount = printed->text;
  const float cash = services().store->GetFloat("Cash", 0);
  if (cashText) cashText->text = amount;
  // Cash is no money: the amount is written in Cash, never as a currency sum.
  if (dollarText) dollarText->text = services().Formatted("{0} Cash", {amount});
  if (sliderText) sliderText->text = core::CashText(cash) + "/" + amount;
  // By now the texts are written; a label that is no integer leaves just the bar as it was.
  const auto target = core::ParseInt32(amount);
  if (!target || !slider) return;
  slider->maxValue = static_cast<float>(*target);
  slider->SetValue(cash);
}

void WithdrawalPage::VisitFields(engine::FieldVisitor& v) {
  engine::RefField(v, "buttons", buttons);
  engine::RefField(v, "slider", slider);
  engine::RefField(v, "cashText", cashText);
  engine::RefField(v, "dollarText", dollarText);
  engine::RefField(v, "sliderText", sliderText);
}
