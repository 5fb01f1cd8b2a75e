/*
 * Each enabling schedules a delayed fill that reads Cash from the store, writes it over the goal
 * total and restarts the bar from zero.
 */
#include "cashout/craz_cash_page.h"

#include "core/cash_text.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"

namespace {

constexpr float kAllGoals = 1500;
constexpr double kShowDelay = 0.2;
constexpr float kRiseSeconds = 0.5f;

}  // namespace

void CrazCashPage::OnEnable() {
  Invoke(kShowDelay, [this] { SetValues(); });
}

void CrazCashPage::SetValues() {
  const float cash = services().store->GetFloat("Cash", 0);
  if (cardTxt) cardTxt->text = core::CashText(cash) + "/" + core::FloatText(kAllGoals);
  // A page without a slider still gets its text.
  if (!cardSlider) return;
  // The range comes before the values, so Cash 750 ends at 750 of 1500.
  cardSlider->maxValue = kAllGoals;
  cardSlider->SetValue(0);
  scene().tweens().SliderValue(*cardSlider, cash, kRiseSeconds);
}

void CrazCashPage::VisitFields(engine::FieldVisitor& v) {
  engine::RefField(v, "cardTxt", cardTxt);
  engine::RefField(v, "cardSlider", cardSlider);
}
