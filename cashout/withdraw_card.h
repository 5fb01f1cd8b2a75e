#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"

// One withdrawal card of the page, as the scene sets it up: its widgets and its Cash goal.
class WithdrawCard : public engine::ComponentOf<WithdrawCard> {
 public:
  // The status line.
  engine::Text* remaining = nullptr;
  // The progress figure, value/target.
  engine::Text* current = nullptr;
  // The vertical timeline: children 0, 1 and 2 carry stage labels, children 0 and 2 a
  // countdown label as their child 0.
  engine::GameObject* vertical = nullptr;
  // The goal: Cash `highest` beyond the `subtract` the cards before it count.
  std::int32_t highest = 0;
  std::int32_t subtract = 0;
  // Cash progress, later ad-count progress.
  engine::Slider* slider = nullptr;
  // Order progress (15, 30, 60, 75, 100).
  engine::Slider* vSlider = nullptr;
  // The card's background.
  engine::Image* cardImg = nullptr;

  void VisitFields(engine::FieldVisitor& v) override;
};
