/*
 * Hands the card's widgets and goal numbers to the visitor by name; WithdrawalPage_2 does the
 * reading and drawing.
 */
#include "cashout/withdraw_card.h"

void WithdrawCard::VisitFields(engine::FieldVisitor& v) {
  engine::RefField(v, "remaining", remaining);
  engine::RefField(v, "current", current);
  v.Field("vertical", vertical);
  v.Field("highest", highest);
  v.Field("subtract", subtract);
  engine::RefField(v, "slider", slider);
  engine::RefField(v, "vSlider", vSlider);
  engine::RefField(v, "cardImg", cardImg);
}
