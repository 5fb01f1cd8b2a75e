#pragma once

#include "platform/engine/component.h"

// Start-up self-check of the small abbreviation: five lines in the log.
class AbbreviateNumbers : public engine::BehaviourOf<AbbreviateNumbers> {
 public:
  void Start() override;
};
