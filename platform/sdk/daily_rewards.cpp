/*
 * Offers one reward per local day by comparing today's day number with two stored ones, and keeps
 * the answer in available_ for later questions.
 */
#include "platform/sdk/daily_rewards.h"

#include "platform/app/wall_clock.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"

namespace engine {

std::int32_t DailyRewards::Today() const {
  const WallClock* clock = services().wallClock;
  return clock ? clock->LocalNow().DayNumber() : 0;
}

bool DailyRewards::IsRewardAvailable() {
  if (!available_) {
    store::KeyValueStore* kv = services().store;
    const std::int32_t today = Today();
    const bool firstStartToday = !kv || kv->GetInt(kLastStartDay, 0) != today;
    const bool claimedToday = kv && kv->GetInt(kClaimedDay, 0) == today;
    available_ = firstStartToday && !claimedToday;
    // Must follow the read above: written first, today's number would match and no start would
    // count as the day's first.
    if (kv) kv->SetInt(kLastStartDay, today);
  }
  return *available_;
}

void DailyRewards::Claim() {
  available_ = false;
  if (store::KeyValueStore* kv = services().store) kv->SetInt(kClaimedDay, Today());
}

}  // namespace engine
