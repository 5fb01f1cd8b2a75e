// Any bytes as a tuning sheet (the first byte picks which): the check that a body reads as its
// sheet and the sheet rules never crash, and what the rules read fits how they read it, one row
// at a time, column by column.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/spdlog.h>

#include "config/csv_reader.h"
#include "config/sheet_check.h"
#include "config/sheet_rules.h"

namespace {

using Lists = std::vector<const std::vector<std::string>*>;

// Lists filled left to right within each row: each holds as many entries as the next, or one more
// (the row that stopped the reading between them); when nothing stopped it, all are equal.
void CheckRowByRow(const Lists& lists, std::size_t extra, const config::SheetValues& v) {
  std::size_t total = extra;
  for (std::size_t i = 0; i < lists.size(); ++i) {
    total += lists[i]->size();
    if (i == 0) continue;
    const std::size_t before = lists[i - 1]->size(), here = lists[i]->size();
    if (here > before || before > here + 1) __builtin_trap();
    if (v.stoppedAt.empty() && here != before) __builtin_trap();
  }
  if (total != v.valuesRead) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  const auto& sheets = config::TuningSheets();
  const config::SheetShape& shape = sheets[data[0] % sheets.size()];
  const std::string sheet(shape.name);
  const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
  if (config::SheetProblem(sheet, body)) return 0;

  // An accepted body has its header and a data row.
  CsvReader rows = CsvReader::FromText(body);
  std::vector<std::string> row;
  if (!rows.Next(row) || row.size() != shape.columns || !rows.Next(row)) __builtin_trap();

  config::SheetValues v;
  v.levelUpRewardRanges.assign(5, {});
  v.rewardRanges.assign(5, {});
  CsvReader reader = CsvReader::FromText(body);
  config::ReadSheetRows(sheet, reader, v);
  if (sheet == "General_Values") {
    CheckRowByRow({&v.randomPointsRewarded, &v.buyablePetLeves, &v.unlockablePetLevels,
                   &v.displayPetLevelRanges, &v.adBuyRates, &v.boostPetLevels},
                  v.displayRefreshRate ? 1 : 0, v);
  } else if (sheet == "Reward_on_Merges") {
    CheckRowByRow({&v.dailyRewardsEarned, &v.perMerges}, 0, v);
  } else if (sheet == "Spin_Page") {
    CheckRowByRow({&v.items, &v.iPhone1, &v.iPhone2, &v.iphone4, &v.iphone10, &v.airpod1, &v.airpod2,
                   &v.airpod4, &v.airpod10, &v.points},
                  0, v);
  } else if (sheet == "Level_And_Reward") {
    // One bracket per row read; the pair arrays bound the rows, and keep their length.
    if (v.cashRewardAmountRange.size() != v.valuesRead || v.valuesRead > 6) __builtin_trap();
    if (v.levelUpRewardRanges.size() != 5 || v.rewardRanges.size() != 5) __builtin_trap();
  } else if (v.valuesRead != 0 || !v.countries.empty()) {
    __builtin_trap();  // Regional_Features fills nothing
  }
  return 0;
}
