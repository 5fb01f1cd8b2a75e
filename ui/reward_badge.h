#pragma once

#include <cstdint>

#include "platform/engine/component.h"

namespace engine {
class Text;
}

// On the achievements' and daily tasks' icons: a dot with the number of rewards waiting to be
// claimed among counters first .. first + count - 1 of the panel, hidden while none waits.
class RewardBadge : public engine::BehaviourOf<RewardBadge> {
 public:
  std::int32_t first = 0;
  std::int32_t count = 0;
  engine::GameObject* badge = nullptr;
  engine::Text* countText = nullptr;

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

  // The rewards of the range that can be claimed now.
  std::int32_t Waiting() const;
};
