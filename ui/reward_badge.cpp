/*
 * Adds up the claimable rewards in one range of the achievements panel's counters every frame, and
 * shows the badge with that number only while it is above zero.
 */
#include "ui/reward_badge.h"

#include <algorithm>
#include <string>

#include "persistence/achievements.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"

std::int32_t RewardBadge::Waiting() const {
  const Achievements* panel = Achievements::instance;
  if (!panel || first < 0 || count <= 0) return 0;
  std::int32_t waiting = 0;
  // The range is cut at the panel's last counter: with 10 counters, first 8 and count 5 would read
  // only 8 and 9.
  const auto end = std::min<std::size_t>(Achievements::kCounters, static_cast<std::size_t>(first + count));
  for (auto i = static_cast<std::size_t>(first); i < end; ++i) waiting += panel->Claimable(i);
  return waiting;
}

void RewardBadge::Update() {
  const std::int32_t waiting = Waiting();
  if (badge && badge->activeSelf() != (waiting > 0)) badge->SetActive(waiting > 0);
  if (countText && waiting > 0) {
    const std::string text = std::to_string(waiting);
    if (countText->text != text) countText->text = text;
  }
}

void RewardBadge::VisitFields(engine::FieldVisitor& v) {
  v.Field("first", first);
  v.Field("count", count);
  v.Field("badge", badge);
  engine::RefField(v, "countText", countText);
}
