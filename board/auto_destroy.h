#pragma once

#include "platform/engine/component.h"

// Removes its object a while after it appears: merge sparkles, poofs and other effects.
class AutoDestroy : public engine::BehaviourOf<AutoDestroy> {
 public:
  // Seconds of game time the object lives.
  float lifetime = 1.0f;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override { v.Field("lifetime", lifetime); }
};
