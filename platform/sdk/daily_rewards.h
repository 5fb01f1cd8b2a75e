#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/component.h"

namespace engine {

// The daily-rewards calendar: a reward is available on the first start of each local
// calendar day until it is claimed. The day of the last start and of the last claim are
// stored, so a second start on the same day offers nothing new.
class DailyRewards : public BehaviourOf<DailyRewards> {
 public:
  // Whether today's reward is available. Decided once per run, at the first question.
  bool IsRewardAvailable();
  // Takes today's reward; it is not available again until tomorrow.
  void Claim();
  // Whether the calendar lets the idle-income pop-up open (its own panel is not in the way).
  bool allowIdlePopUp = true;

  void VisitFields(FieldVisitor& v) override { v.Field("allowIdlePopUp", allowIdlePopUp); }
  void Methods(MethodTable& t) override {
    t.Add("Claim", [this] { Claim(); });
  }

  // Stored keys (distinct from every key of the game itself).
  static constexpr const char* kLastStartDay = "DailyRewardsLastStartDay";
  static constexpr const char* kClaimedDay = "DailyRewardsClaimedDay";

 private:
  std::int32_t Today() const;
  std::optional<bool> available_;
};

}  // namespace engine
