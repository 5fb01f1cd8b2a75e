#include "cashout/card_grid.h"

#include <algorithm>
#include <vector>

#include "platform/engine/game_object.h"

void CardGrid::Apply() {
  engine::GameObject* o = gameObject();
  const std::size_t cols = static_cast<std::size_t>(std::max<std::int32_t>(columns, 1));
  std::vector<engine::GameObject*> cards;
  for (engine::GameObject* child : o->Children())
    if (child->activeSelf()) cards.push_back(child);
  const std::size_t rows = (cards.size() + cols - 1) / cols;
  // Column widths and row heights of the block, from the cards' own sizes.
  std::vector<float> widths(cols, 0), heights(rows, 0);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    widths[i % cols] = std::max(widths[i % cols], cards[i]->size.x);
    heights[i / cols] = std::max(heights[i / cols], cards[i]->size.y);
  }
  float width = 0, height = 0;
  for (float w : widths) width += w;
  for (float h : heights) height += h;
  const std::size_t usedCols = std::min(cols, cards.size());
  width += spacing.x * static_cast<float>(usedCols > 0 ? usedCols - 1 : 0);
  height += spacing.y * static_cast<float>(rows > 0 ? rows - 1 : 0);
  // The box is measured in the parent's units; inside, everything is scaled by `k`.
  float k = 1;
  if (width > o->size.x && width > 0) k = std::min(k, o->size.x / width);
  if (height > o->size.y && height > 0) k = std::min(k, o->size.y / height);
  o->localScale = {k, k, 1};
  // The block sits at the top of the box, centred across it.
  float top = o->size.y / (2 * k);
  for (std::size_t r = 0; r < rows; ++r) {
    float left = -width / 2;
    for (std::size_t c = 0; c < cols; ++c) {
      const std::size_t i = r * cols + c;
      if (i < cards.size()) {
        engine::GameObject* card = cards[i];
        card->anchor = {0.5f, 0.5f};
        // Centred across its column and hung from the row's top, beside a taller order too.
        card->localPosition = {left + widths[c] / 2, top - card->size.y / 2, card->localPosition.z};
      }
      left += widths[c] + spacing.x;
    }
    top -= heights[r] + spacing.y;
  }
}

void CardGrid::VisitFields(engine::FieldVisitor& v) {
  v.Field("columns", columns);
  v.Field("spacing", spacing);
}
