#pragma once

#include <string>

#include "platform/engine/component.h"

namespace engine {
class Text;
}

// The board's one sign of double income: while it runs, `banner` shows over the board with
// the time left, and `tint` warms the board; each cat's floater just shows the doubled amount.
class DoubleIncomeBanner : public engine::BehaviourOf<DoubleIncomeBanner> {
 public:
  engine::GameObject* banner = nullptr;
  engine::GameObject* tint = nullptr;
  engine::Text* countdownText = nullptr;

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  bool shown_ = false;
};
