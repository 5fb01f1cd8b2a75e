#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

class GoogleSheetsDataLoad;

namespace rewards {

// The two kinds of prize pieces a spin draws between.
enum class SpinKind { Iphone, Airpod };

// How a spin's draw ended: a prize, no row for the pieces already held (nothing won), or a
// row of the prize table that is not whole numbers or has nothing to win (nothing won, and
// the wheel does not turn).
enum class SpinDrawEnd { Prize, NoRow, Malformed };

// What a spin won: the segment the wheel stops on, and what the prize bookkeeping grants
// ("iphone", "airpod" or "cash" for points) with its amount.
struct SpinPrize {
  std::int32_t segment = 0;
  const char* gift = "";
  float amount = 0;
  // The row of the prize table used and its points weight.
  std::size_t row = 0;
  std::int64_t points = 0;
};

struct SpinDraw {
  SpinDrawEnd end = SpinDrawEnd::NoRow;
  SpinPrize prize;
};

// Draws a prize of `kind` for a player who holds `count` pieces of it. Every row is walked in
// order and given its draw `draw(total)` (0 <= a < total, with total its four weights of the
// kind plus half its points weight); the first row whose threshold is above `count` decides by
// that draw. The remainder of the weights is the points prize.
SpinDraw DrawSpin(const GoogleSheetsDataLoad& tuning, SpinKind kind, std::int64_t count,
                  const std::function<std::int64_t(std::int64_t total)>& draw);

}  // namespace rewards
