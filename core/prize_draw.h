#pragma once

#include <array>
#include <cstdint>

namespace core {

// Which prize a draw `d` (0 <= d < total) wins among the weights of 1, 2, 4 and 10 pieces:
// the first k for which d > total - w[0] - ... - w[k] holds (0 to 3), or 4 when none does
// (the remainder, which the balloon's draw pays as one piece and the wheel as points). With
// w[0] >= 1 the outcomes win w[0] - 1, w[1], w[2], w[3] and total - (their sum) + 1 values.
int PrizeOutcome(std::int64_t d, std::int64_t total, const std::array<std::int64_t, 4>& w);

}  // namespace core
