#pragma once

#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

// On the price label of a cat offer (its parent is named after the cat, as the buy buttons
// are): the price shows in a muted colour while the balance cannot pay it, and in its own
// colour once it can. Labels without a figure ("Unlock", "???") keep their colour.
class PriceTint : public engine::BehaviourOf<PriceTint> {
 public:
  void Update() override;

 private:
  // The label's colour as the scene gave it.
  std::optional<engine::Color> own_;
};
