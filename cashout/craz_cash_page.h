#pragma once

#include "platform/engine/component.h"
#include "platform/ui/widgets.h"

// A single bar of Cash toward the 1500 all the goals add up to; it rises each time the page
// is shown.
class CrazCashPage : public engine::BehaviourOf<CrazCashPage> {
 public:
  engine::Text* cardTxt = nullptr;
  engine::Slider* cardSlider = nullptr;

  // Writes the figure and lets the bar rise from 0 to Cash in half a second.
  void SetValues();

  void OnEnable() override;
  void VisitFields(engine::FieldVisitor& v) override;
};
