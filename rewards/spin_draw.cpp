#include "rewards/spin_draw.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "config/google_sheets_data_load.h"
#include "core/currency.h"
#include "core/prize_draw.h"

namespace rewards {

namespace {

using List = std::vector<std::string> GoogleSheetsDataLoad::*;

// A kind's weights of 1, 2, 4 and 10 pieces, and the prize of each outcome of the draw (the
// fifth is the remainder: points). The wheel has no segment of 2 AirPods pieces: that weight
// adds to the single piece.
struct KindTable {
  std::array<List, 4> weights;
  std::array<SpinPrize, 5> prizes;
};

const KindTable kIphone{
    {&GoogleSheetsDataLoad::iPhone1, &GoogleSheetsDataLoad::iPhone2, &GoogleSheetsDataLoad::iphone4,
     &GoogleSheetsDataLoad::iphone10},
    {{{6, "iphone", 1}, {0, "iphone", 2}, {2, "iphone", 4}, {4, "iphone", 10}, {7, "cash", 10}}}};
const KindTable kAirpod{
    {&GoogleSheetsDataLoad::airpod1, &GoogleSheetsDataLoad::airpod2, &GoogleSheetsDataLoad::airpod4,
     &GoogleSheetsDataLoad::airpod10},
    {{{1, "airpod", 1}, {1, "airpod", 1}, {3, "airpod", 4}, {5, "airpod", 10}, {7, "cash", 10}}}};

// A list's value at a row as a whole number; nothing when missing or malformed.
std::optional<std::int64_t> At(const std::vector<std::string>& list, std::size_t row) {
  if (row >= list.size()) return std::nullopt;
  const auto v = core::ParseInt32(list[row]);
  return v ? std::optional<std::int64_t>(*v) : std::nullopt;
}

}  // namespace

SpinDraw DrawSpin(const GoogleSheetsDataLoad& tuning, SpinKind kind, std::int64_t count,
                  const std::function<std::int64_t(std::int64_t)>& draw) {
  const KindTable& table = kind == SpinKind::Iphone ? kIphone : kAirpod;
  for (std::size_t row = 0; row < tuning.items.size(); ++row) {
    std::array<std::int64_t, 4> w{};
    for (std::size_t k = 0; k < 4; ++k) {
      const auto weight = At(tuning.*table.weights[k], row);
      if (!weight) return {SpinDrawEnd::Malformed, {.row = row}};
      w[k] = *weight;
    }
    const auto points = At(tuning.points, row), threshold = At(tuning.items, row);
    if (!points || !threshold) return {SpinDrawEnd::Malformed, {.row = row}};
    // Summed in 64 bits: no weights of the sheet can overflow.
    const std::int64_t total = w[0] + w[1] + w[2] + w[3] + *points / 2;
    const std::int64_t a = total > 0 ? draw(total) : 0;
    if (count >= *threshold) continue;
    // An empty range has no value to draw: nothing can be won from this row.
    if (total <= 0) return {SpinDrawEnd::Malformed, {.row = row, .points = *points}};
    SpinPrize prize = table.prizes[static_cast<std::size_t>(core::PrizeOutcome(a, total, w))];
    prize.row = row;
    prize.points = *points;
    return {SpinDrawEnd::Prize, prize};
  }
  return {SpinDrawEnd::NoRow, {}};
}

}  // namespace rewards
