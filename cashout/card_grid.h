#pragma once

#include <cstdint>

#include "platform/engine/layout.h"
#include "platform/engine/math.h"

// Lays the withdrawal cards out in rows of `columns`, each card keeping its own size (a card
// grows when it becomes an order) and each row as tall as its tallest card. When the block
// is larger than the object's box, the object is scaled down until the block fits, so every
// card stays on the page without scrolling.
class CardGrid : public engine::ComponentOf<CardGrid, engine::Layout> {
 public:
  std::int32_t columns = 2;
  engine::Vec2 spacing{20, 20};

  void Apply() override;
  void VisitFields(engine::FieldVisitor& v) override;
};
