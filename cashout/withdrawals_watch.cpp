/*
 * One subscription made in Awake forwards each WithdrawalsChanged event to the page's Refresh,
 * ignoring the event's contents.
 */
#include "cashout/withdrawals_watch.h"

#include "core/game_events.h"

void WithdrawalsWatch::Awake() {
  Subscribe<core::WithdrawalsChanged>([this](const core::WithdrawalsChanged&) {
    if (page) page->Refresh();
  });
}

void WithdrawalsWatch::VisitFields(engine::FieldVisitor& v) { engine::RequiredRef(v, "page", page); }
