#include "rewards/cash_reward.h"

#include "platform/engine/fields.h"

CashReward* CashReward::Instance = nullptr;

CashReward::~CashReward() {
  if (Instance == this) Instance = nullptr;
}

void CashReward::OnDestroy() {
  if (Instance == this) Instance = nullptr;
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
