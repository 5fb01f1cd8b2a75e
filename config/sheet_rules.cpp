/*
 * Turns the rows of one tuning sheet into typed values and lists, using a rule chosen by the
 * sheet's name. ReadSheetRows wraps each data row in Columns and hands it to the matching
 * RowReader method, which writes straight into the caller's SheetValues and returns a reason text
 * when the row does not fit. The first such reason ends the reading. Nothing is rolled back, so
 * cells taken from the misfit row before the problem stay.
 */
#include "config/sheet_rules.h"

#include <spdlog/spdlog.h>

#include "config/csv_reader.h"
#include "core/currency.h"

namespace config {
namespace {

// A row's columns by letter; a missing one is null.
struct Columns {
  const std::vector<std::string>& row;
  // 'A' is index 0, so 'C' on a row of two cells gives null. The pointer leads into the row
  // buffer, which the next read refills, so copy the text to keep it.
  const std::string* operator[](char letter) const {
    const auto i = static_cast<std::size_t>(letter - 'A');
    return i < row.size() ? &row[i] : nullptr;
  }
};

// The pair of a Level_And_Reward cell: "x,y" split at its first comma, or "x" as (x, x).
std::optional<engine::Vec2> Pair(const std::string& cell, bool split) {
  if (!split) {
    const auto v = core::ParseFloat(cell);
    if (!v) return std::nullopt;
    return engine::Vec2{*v, *v};
  }
  const std::size_t comma = cell.find(',');
  if (comma == std::string::npos) return std::nullopt;
  // "10,20" has its comma at index 2 and gives (10, 20).
  const auto x = core::ParseFloat(cell.substr(0, comma)), y = core::ParseFloat(cell.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return engine::Vec2{*x, *y};
}

// One data row (k >= 1) of a sheet; the reason it does not fit, or empty when it does.
class RowReader {
 public:
  explicit RowReader(SheetValues& into) : v_(into) {}

  std::string GeneralValues(const Columns& col, std::size_t k) {
    const std::pair<char, std::vector<std::string>*> targets[] = {
        {'B', &v_.randomPointsRewarded},  {'C', &v_.buyablePetLeves}, {'D', &v_.unlockablePetLevels},
        {'E', &v_.displayPetLevelRanges}, {'F', &v_.adBuyRates},      {'G', &v_.boostPetLevels}};
    // Columns are taken in order, so a row that ends at D has already lengthened the first three
    // lists when E is found missing; the lists can then differ in length by one.
    for (auto [letter, list] : targets)
      if (!Take(col, letter, *list)) return Missing(letter);
    spdlog::debug("General_Values row {}: boost level {}", k, *col['G']);
    // H must be present in every data row, although only the first row's value is parsed.
    if (!col['H']) return Missing('H');
    if (k == 1) {
      const auto rate = core::ParseInt32(*col['H']);
      if (!rate) return "column H is not a whole number";
      v_.displayRefreshRate = *rate;
      ++v_.valuesRead;
    }
    spdlog::debug("General_Values row {}: display refresh rate {}", k, *col['H']);
    return {};
  }

  std::string RewardOnMerges(const Columns& col) {
    if (!Take(col, 'A', v_.dailyRewardsEarned)) return Missing('A');
    if (!Take(col, 'B', v_.perMerges)) return Missing('B');
    return {};
  }

  std::string LevelAndReward(const Columns& col, std::size_t k) {
    if (!col['A']) return Missing('A');
    // The bracket is kept even if B or C then fails; the pair arrays still hold their earlier
    // values at that position.
    const auto bracket = core::ParseInt32(*col['A']);
    if (!bracket) return "column A is not a whole number";
    v_.cashRewardAmountRange.push_back(*bracket);
    ++v_.valuesRead;
    // The pair arrays' length comes from the scene: a longer sheet ends here, after its
    // bracket was appended (offers for such brackets are never made).
    if (k - 1 >= v_.levelUpRewardRanges.size() || k - 1 >= v_.rewardRanges.size())
      return "past the " + std::to_string(std::min(v_.levelUpRewardRanges.size(), v_.rewardRanges.size())) +
             " Cash offer ranges the game holds";
    if (!col['B']) return Missing('B');
    if (!col['C']) return Missing('C');
    // The comma in B decides the form of both cells: "1,2" in B with "5" in C is a misfit.
    const bool split = col['B']->find(',') != std::string::npos;
    const auto levelUp = Pair(*col['B'], split), merge = Pair(*col['C'], split);
    if (!levelUp || !merge) return "columns B and C are not both number pairs or both numbers";
    // Both cells are parsed before either array is written, so the two change together. Data row 1
    // goes to index 0.
    v_.levelUpRewardRanges[k - 1] = *levelUp;
    v_.rewardRanges[k - 1] = *merge;
    return {};
  }

  std::string SpinPage(const Columns& col) {
    if (!col['A']) return Missing('A');
    std::string item = *col['A'];
    // Only the text between the first two tildes is kept: "a~b~c" gives "b", and "a~b" also gives
    // "b". Without a tilde the whole cell is the item.
    if (const std::size_t tilde = item.find('~'); tilde != std::string::npos) {
      const std::size_t next = item.find('~', tilde + 1);
      item = item.substr(tilde + 1, next == std::string::npos ? std::string::npos : next - tilde - 1);
    }
    v_.items.push_back(item);
    ++v_.valuesRead;
    const std::pair<char, std::vector<std::string>*> targets[] = {
        {'B', &v_.iPhone1}, {'C', &v_.iPhone2}, {'D', &v_.iphone4},  {'E', &v_.iphone10}, {'F', &v_.airpod1},
        {'G', &v_.airpod2}, {'H', &v_.airpod4}, {'I', &v_.airpod10}, {'J', &v_.points}};
    for (auto [letter, list] : targets)
      if (!Take(col, letter, *list)) return Missing(letter);
    return {};
  }

 private:
  bool Take(const Columns& col, char letter, std::vector<std::string>& list) {
    if (!col[letter]) return false;
    list.push_back(*col[letter]);
    // This count tells the caller whether the rows gave anything, so each stored cell must pass
    // through here or be counted by its rule.
    ++v_.valuesRead;
    return true;
  }
  static std::string Missing(char letter) { return std::string("no column ") + letter; }

  SheetValues& v_;
};

}  // namespace

void ReadSheetRows(std::string_view sheet, CsvReader& reader, SheetValues& into) {
  RowReader rows(into);
  std::vector<std::string> row;
  // The header row is skipped: its texts are the sheet's own.
  for (std::size_t k = 0; reader.Next(row); ++k) {
    if (k == 0) continue;
    const Columns col{row};
    std::string misfit;
    if (sheet == "General_Values") {
      misfit = rows.GeneralValues(col, k);
    } else if (sheet == "Reward_on_Merges") {
      misfit = rows.RewardOnMerges(col);
    } else if (sheet == "Level_And_Reward") {
      misfit = rows.LevelAndReward(col, k);
    } else if (sheet == "Spin_Page") {
      misfit = rows.SpinPage(col);
    } else {
      return;  // Regional_Features: the rows are not used
    }
    if (!misfit.empty()) {
      // The text counts rows from 1 and stoppedRow from 0: a misfit at k = 2 reads "row 3" but
      // stores 2.
      into.stoppedAt = "row " + std::to_string(k + 1) + ": " + misfit;
      into.stoppedRow = k;
      return;
    }
  }
  // Next also ends the loop on an oversized row, so the status is needed to tell that from the
  // sheet's real end.
  if (reader.status() == CsvReader::Status::kRowTooLarge) {
    into.stoppedAt = "a row is too large";
    into.stoppedRow = static_cast<std::size_t>(reader.RowIndex());
  }
}

}  // namespace config
