#pragma once

#include "platform/engine/component.h"

// On a reward page: every time the page is shown, the advertising SDK hears of the impression.
class LogRewardEvent : public engine::BehaviourOf<LogRewardEvent> {
 public:
  void OnEnable() override;
};
