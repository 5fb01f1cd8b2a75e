#include "rewards/cash_reward.h"

#include <spdlog/spdlog.h>

#include "core/game_events.h"
#include "platform/engine/fields.h"

CashReward* CashReward::Instance = nullptr;

CashReward::~CashReward() {
  if (Instance == this) Instance = nullptr;
  if (current == this) current = nullptr;
}

void CashReward::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  if (current == this) current = nullptr;
}

void CashReward::Awake() {
  Instance = this;
  current = this;
  // A merge earned an offer from a Cash bracket: the range is the bracket's, with the pop-up
  // or the silent level-up one.
  Subscribe<core::CashOfferDue>([this](const core::CashOfferDue& due) {
    const auto& ranges = due.show ? rewardRanges : levelUpRewardRanges;
    // A bracket past the scene's ranges (a longer sheet) makes no offer.
    if (due.bracket >= ranges.size()) return;
    RewardCash(ranges[due.bracket], due.show);
    if (!due.show) spdlog::info("({}, {})", ranges[due.bracket].x, ranges[due.bracket].y);
  });
}

namespace {
// Ranges are written in the scene as flat lists: [min0, max0, min1, max1, ...].
void RangesField(engine::FieldVisitor& v, const char* name, std::vector<engine::Vec2>& ranges) {
  std::vector<float> flat;
  for (auto r : ranges) flat.insert(flat.end(), {r.x, r.y});
  v.Field(name, flat);
  ranges.clear();
  for (std::size_t i = 0; i + 1 < flat.size(); i += 2) ranges.push_back({flat[i], flat[i + 1]});
}
}  // namespace

void CashReward::VisitFields(engine::FieldVisitor& v) {
  v.Field("unlockKennelPoints", unlockKennelPoints);
  RangesField(v, "rewardRanges", rewardRanges);
  RangesField(v, "levelUpRewardRanges", levelUpRewardRanges);
}
