/*
 * Each enable refreshes the linked wheel's page; with no wheel linked it does nothing.
 */
#include "ui/call_on_enable.h"

#include "platform/engine/game_object.h"
#include "rewards/spin_reward.h"

void CallOnEnable::OnEnable() {
  if (spin) spin->RefreshPage();
}

void CallOnEnable::VisitFields(engine::FieldVisitor& v) { engine::RefField(v, "spin", spin); }
