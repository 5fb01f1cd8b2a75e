/*
 * Lowers a limit from the total by one weight after another until the draw lies above it: with
 * total 100 and w[0] 11, draws 90 to 99 give 0.
 */
#include "core/prize_draw.h"

namespace core {

int PrizeOutcome(std::int64_t d, std::int64_t total, const std::array<std::int64_t, 4>& w) {
  std::int64_t limit = total;
  for (int k = 0; k < 4; ++k) {
    limit -= w[static_cast<std::size_t>(k)];
    if (d > limit) return k;
  }
  return 4;
}

}  // namespace core
