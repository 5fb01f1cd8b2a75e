#pragma once

#include "platform/engine/math.h"

namespace board {

// Where a cat rests on its bed, recorded whenever the board places it there. The cat's drag
// behaviour is the piece; it slides back to `startPosition` when a drop is refused.
struct Piece {
  virtual ~Piece() = default;
  // Rest position in the bed's space.
  engine::Vec3 startPosition;
  // Local scale when the cat was placed (recorded, never read back).
  engine::Vec3 startScale{1, 1, 1};
};

}  // namespace board
