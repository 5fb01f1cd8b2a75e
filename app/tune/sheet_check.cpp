/*
 * Finds the cells in a set of downloaded sheets that would make the game stop reading, pay nothing
 * or offer nothing, and words each finding by its effect on play. CheckSheets builds a Checker for
 * a single pass: failed downloads come first, then the row at which each remaining sheet ended
 * early, then the value checks of four sheets. Those checks work on the lists the loader filled
 * and go back to the raw rows where a cell must be quoted. All findings pass through Add into one
 * list, which is moved out at the end. Describe and ToJson then turn a single finding into a line
 * of text or a JSON object.
 */
#include "app/tune/sheet_check.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/tune/sheet_reading.h"
#include "config/google_sheets_data_load.h"
#include "core/cash_offer_tables.h"
#include "core/currency.h"
#include "core/points_reward.h"

namespace tune {

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The spreadsheet row of list position j: data row j + 1, below the header (row 1).
std::size_t RowOf(std::size_t position) { return position + 2; }

// Holds for single-letter columns only, 0 to 25: 0 is A and 9 is J.
std::string Letter(std::size_t column) { return std::string(1, static_cast<char>('A' + column)); }

// Keeps references to the reading and its tuning instead of copies, so the reading must outlive
// the checker. Run moves the findings out, so each checker is good for one run.
class Checker {
 public:
  explicit Checker(const SheetReading& reading) : r_(reading), t_(reading.tuning()) {}

  std::vector<SheetProblem> Run() {
    for (const auto& [sheet, why] : r_.failures())
      Add(sheet, 0, "", "",
          "could not be downloaded (" + why +
              "): the game shows the connection message and "
              "retries every 2 seconds, and never starts");
    for (const auto& sheet : GoogleSheetsDataLoad::SheetNames()) {
      // A sheet that failed to download already has its one problem. Checking it further would
      // judge lists that were never filled from it.
      if (r_.failures().count(sheet)) continue;
      Stopped(sheet);
    }
    if (!r_.failures().count("General_Values")) GeneralValues();
    if (!r_.failures().count("Reward_on_Merges")) RewardOnMerges();
    if (!r_.failures().count("Level_And_Reward")) LevelAndReward();
    if (!r_.failures().count("Spin_Page")) SpinPage();
    return std::move(problems_);
  }

 private:
  // Row 0 stands for the sheet as a whole. `lastRow` may be left out, since the larger of the two
  // is stored and a single row then ends at itself.
  void Add(const std::string& sheet, std::size_t row, std::string column, std::string value, std::string says,
           std::size_t lastRow = 0) {
    problems_.push_back(
        {sheet, row, std::max(row, lastRow), std::move(column), std::move(value), std::move(says)});
  }

  // A list shorter than the positions the game reads: one problem for the run of missing rows.
  bool Covers(const std::string& sheet, const std::vector<std::string>& list, std::size_t needed,
              const std::string& column, const std::string& what) {
    if (list.size() >= needed) return true;
    // The first missing position is the list's size. With 3 entries and 10 needed, the problem
    // spans row 5 (position 3) to row 11 (position 9).
    Add(sheet, RowOf(list.size()), column, "",
        "missing: the game reads this column down to row " + std::to_string(RowOf(needed - 1)) + "; " + what,
        RowOf(needed - 1));
    return false;
  }

  // Where the loader's rules ended a sheet early: which cell did it, and which rows are lost.
  void Stopped(const std::string& sheet) {
    // The index counts raw rows with the header at 0, so the spreadsheet row is k + 1. RowOf would
    // be wrong here, as it takes list positions, which start below the header.
    const auto at = r_.endedAt(sheet);
    if (!at) return;
    const Rows& rows = r_.rows(sheet);
    const std::size_t k = *at, row = k + 1;
    // The number of raw rows is also the last spreadsheet row: a stop at k = 4 in a sheet of 10
    // rows loses rows 6 to 10.
    std::string lost = k + 1 < rows.size() ? "rows " + std::to_string(row + 1) + " to " +
                                                 std::to_string(rows.size()) + " are not read either"
                                           : "it is the last row";
    // The stop lies beyond the rows held, so there are no cells to examine and rows[k] below would
    // be out of range.
    if (k >= rows.size()) {
      Add(sheet, row, "", "", "is too large for the game's reader: it and every row after it are not read");
      return;
    }
    const std::vector<std::string>& cells = rows[k];
    // Rows can be shorter than the header, so a column past the end gives null instead of an
    // invalid read.
    auto cell = [&](std::size_t c) -> const std::string* { return c < cells.size() ? &cells[c] : nullptr; };
    std::string column, value, why;
    // Tests the columns `from` to `to`, both included. On the first gap it also fills `column` and
    // `why`, which is why some callers below ignore the result.
    auto firstMissing = [&](std::size_t from, std::size_t to) {
      for (std::size_t c = from; c <= to; ++c)
        if (!cell(c)) {
          column = Letter(c);
          why = "is missing (the row has " + std::to_string(cells.size()) + " columns)";
          return true;
        }
      return false;
    };
    if (sheet == "General_Values") {
      // B to H must all be present before H can be quoted; when they are, H is named as the cell
      // that ended the sheet.
      if (!firstMissing(1, 7)) {
        column = "H";
        value = *cell(7);
        why = "is not a whole number of seconds";
      }
    } else if (sheet == "Reward_on_Merges") {
      firstMissing(0, 1);
    } else if (sheet == "Level_And_Reward") {
      // A bracket needs a slot in both reward tables, so the shorter one sets the limit.
      const std::size_t brackets =
          std::min(r_.cashTables().rewardRanges.size(), r_.cashTables().levelUpRewardRanges.size());
      // The body is empty because firstMissing has already set the column and the reason; the
      // branch only keeps the later tests from reading a missing A.
      if (firstMissing(0, 0)) {
      } else if (!core::ParseInt32(*cell(0))) {
        column = "A";
        value = *cell(0);
        why = "is not a whole number";
      } else if (k - 1 >= brackets) {
        why = "is one bracket more than the game holds (" + std::to_string(brackets) +
              "): its offers are never made";
      } else if (!firstMissing(1, 2)) {
        // B alone decides which form the row must have. With "1,2" in B, a plain "3" in C is the
        // cell at fault.
        const bool split = cell(1)->find(',') != std::string::npos;
        for (std::size_t c : {1u, 2u}) {
          const std::string& v = *cell(c);
          const bool pair = v.find(',') != std::string::npos;
          const auto number = [&](const std::string& s) { return core::ParseFloat(s).has_value(); };
          const bool good =
              split ? pair && number(v.substr(0, v.find(','))) && number(v.substr(v.find(',') + 1))
                    : number(v);
          if (!good) {
            column = Letter(c);
            value = v;
            why = split && !pair ? "holds no comma while B does: both must be min,max pairs"
                                 : "is not a number, or min,max of numbers";
            // Only the first bad cell is named, B before C.
            break;
          }
        }
      }
    } else if (sheet == "Spin_Page") {
      firstMissing(0, 9);
    }
    // Reached when the cells passed each test above, or when the sheet has no branch of its own.
    if (why.empty()) why = "does not fit the sheet's rule";
    Add(sheet, row, column, value, why + ": the game stops reading " + sheet + " here; " + lost);
  }

  // The columns are read at different offsets, so each loop has its own start and length. With 50
  // levels, B is used at positions 1 to 50 and needs 51 entries (down to row 52), while C to G
  // need 50 and end at row 51.
  void GeneralValues() {
    const std::string s = "General_Values";
    const std::size_t levels = r_.catalogueLevels();
    const std::string top = std::to_string(levels);
    auto outside = [&](std::int32_t level) { return level < 1 || level > static_cast<std::int32_t>(levels); };
    // B at the highest level itself, 1 to the top level.
    Covers(s, t_.randomPointsRewarded, levels + 1, "B",
           "at those highest levels the offline reward and the spin's points prize pay nothing");
    // Starts at 1 because the position is the highest level itself, so row 2 of B is not judged.
    for (std::size_t p = 1; p < t_.randomPointsRewarded.size() && p <= levels; ++p)
      if (!core::ExpandPoints(t_.randomPointsRewarded[p]))
        Add(s, RowOf(p), "B", t_.randomPointsRewarded[p],
            "is not an amount the game pays (digits, N.0K, N.0M, N.0B, N.0T or NT): at highest level " +
                std::to_string(p) + " the offline reward and the spin's points prize pay nothing");
    // C and D at the position of a new best cat, 1 to the top level - 1.
    const std::pair<const std::vector<std::string>*, std::string> shopRows[] = {
        {&t_.buyablePetLeves, "C"}, {&t_.unlockablePetLevels, "D"}};
    for (const auto& [list, column] : shopRows) {
      const std::string what = column == "C" ? "buyable" : "unlockable";
      Covers(s, *list, levels, column, "a new best cat there opens no " + what + " shop row");
      // Position p belongs to a new best cat of level p + 1: level 2 is looked up at position 1,
      // which is row 3. Level 1 has no lookup here, so position 0 is skipped.
      for (std::size_t p = 1; p < list->size() && p < levels; ++p) {
        const auto level = core::ParseInt32((*list)[p]);
        if (!level)
          Add(s, RowOf(p), column, (*list)[p],
              "is not a whole number: a new best cat of level " + std::to_string(p + 1) + " opens no " +
                  what + " shop row");
        else if (outside(*level))
          Add(s, RowOf(p), column, (*list)[p],
              "is a level outside the catalogue (1 to " + top + "): the shop has no such row to open");
      }
    }
    // E and F at the position of the last announced cat, 0 to the top level - 1.
    Covers(s, t_.displayPetLevelRanges, levels, "E",
           "once such a cat is announced the quick-buy bar keeps its last offer for good");
    const auto buttons = static_cast<std::int32_t>(r_.quickBuyButtons());
    for (std::size_t p = 0; p < t_.displayPetLevelRanges.size() && p < levels; ++p) {
      const std::string& v = t_.displayPetLevelRanges[p];
      const auto range = core::ParsePair(v);
      if (!range)
        Add(s, RowOf(p), "E", v,
            "is not two whole numbers a,b: after a level-" + std::to_string(p + 1) +
                " cat is announced the quick-buy bar keeps its last offer");
      else if (range->first > range->second)
        Add(s, RowOf(p), "E", v, "is reversed (a above b): the quick-buy bar offers nothing from it");
      else if (range->first == range->second)
        Add(s, RowOf(p), "E", v,
            "is empty (a = b): the new-cat pop-up shows no cat in the bar, and a refresh only ever offers "
            "level "
            "a");
      else if (range->first < 1 || range->second > buttons)
        Add(s, RowOf(p), "E", v,
            "names levels outside the quick-buy bar (1 to " + std::to_string(buttons) +
                "): the bar offers nothing from it");
    }
    Covers(s, t_.adBuyRates, levels, "F", "the quick-buy bar keeps its last offer there");
    for (std::size_t p = 0; p < t_.adBuyRates.size() && p < levels; ++p) {
      const std::string& v = t_.adBuyRates[p];
      const auto rate = core::ParseFloat(v);
      if (!rate)
        Add(s, RowOf(p), "F", v, "is not a number: the quick-buy bar keeps its last offer");
      else if (*rate > 1)
        Add(s, RowOf(p), "F", v, "is above 1: every quick-buy offer would be a video");
      else if (*rate < 0)
        Add(s, RowOf(p), "F", v, "is below 0: no quick-buy offer would ever be a video");
    }
    // G at the highest level - 1.
    Covers(s, t_.boostPetLevels, levels, "G", "the cat shower drops nothing at those highest levels");
    // The position is the highest level minus 1, so level 5 is judged at position 4, which is row
    // 6.
    for (std::size_t p = 0; p < t_.boostPetLevels.size() && p < levels; ++p) {
      const std::string& v = t_.boostPetLevels[p];
      const auto level = core::ParseInt32(v);
      if (!level)
        Add(s, RowOf(p), "G", v,
            "is not a whole number: at highest level " + std::to_string(p + 1) +
                " the cat shower drops nothing");
      else if (outside(*level))
        Add(s, RowOf(p), "G", v,
            "is a level outside the catalogue (1 to " + top + "): the cat shower drops nothing");
    }
    // H of the first data row only.
    const Rows& rows = r_.rows(s);
    // Index 1 is the first data row and index 7 is column H. The raw cell must parse as a whole
    // number before the loaded rate is judged, so text in H is not reported here as a rate that is
    // too low.
    if (rows.size() > 1 && rows[1].size() > 7 && core::ParseInt32(rows[1][7]) && t_.displayRefreshRate < 1)
      Add(s, 2, "H", rows[1][7], "is below 1 second: the game raises the quick-buy refresh to every second");
  }

  // Column A sets the tiers by the offers paid in a day, and column B holds the merges each tier
  // draws from. A is examined first because it decides how many rows of B matter.
  void RewardOnMerges() {
    const std::string s = "Reward_on_Merges";
    const auto& tiers = t_.dailyRewardsEarned;
    if (!Covers(s, tiers, 1, "A", "no merge ever makes a Cash offer")) return;
    const auto row0 = core::ParsePair(tiers[0]);
    if (!row0) {
      Add(s, 2, "A", tiers[0], "is not two whole numbers a,b: no merge ever makes a Cash offer");
      return;
    }
    // Tier 2 is reached only when row 1's a is below its b (no gap between the tiers).
    std::size_t tiersUsed = 1;
    // When row 3 is missing or unreadable, tiersUsed stays 1 and only row 2 of column B is
    // checked.
    if (tiers.size() < 2) {
      Add(s, 3, "A", "",
          "missing: after " + std::to_string(row0->second) + " offers paid in a day, none follows");
    } else if (const auto row1 = core::ParsePair(tiers[1]); !row1) {
      Add(s, 3, "A", tiers[1],
          "is not two whole numbers a,b: after " + std::to_string(row0->second) +
              " offers paid in a day, none follows");
    } else {
      // "5,10" leaves a gap between a and b, so three rows of B are checked; "10,10" leaves none
      // and two are enough.
      tiersUsed = row1->first < row1->second ? 3 : 2;
      if (row1->second < row0->second)
        Add(s, 3, "A", tiers[1],
            "has b below row 2's b (" + std::to_string(row0->second) +
                "): the tiers are out of order, so tier 2 "
                "is never used");
    }
    // Merges until an offer: min <= r < max; the game draws min when the range is empty.
    const auto& merges = t_.perMerges;
    for (std::size_t p = 0; p < tiersUsed; ++p) {
      // A missing row is noted and the loop goes on, so each tier in use gets its own problem.
      if (p >= merges.size()) {
        Add(s, RowOf(p), "B", "", "missing: in tier " + std::to_string(p + 1) + " merges make no Cash offer");
        continue;
      }
      const auto range = core::ParsePair(merges[p]);
      if (!range)
        Add(s, RowOf(p), "B", merges[p],
            "is not two whole numbers min,max: in tier " + std::to_string(p + 1) +
                " merges make no Cash offer");
      else if (range->first >= range->second)
        Add(s, RowOf(p), "B", merges[p],
            std::string(range->first > range->second ? "is reversed" : "is empty") +
                " (the draw is min <= merges < max): the game always draws " + std::to_string(range->first));
      else if (range->first < 1)
        Add(s, RowOf(p), "B", merges[p], "starts below 1: a draw of 0 merges never makes an offer");
    }
  }

  // Checks the order of the brackets in A on every row read, then the ranges of B and C only where
  // the reward tables have a slot.
  void LevelAndReward() {
    const std::string s = "Level_And_Reward";
    const auto& brackets = t_.cashRewardAmountRange;
    if (brackets.empty()) {
      Add(s, 2, "A", "", "missing: with no Cash bracket no merge ever makes a Cash offer");
      return;
    }
    const Rows& rows = r_.rows(s);
    // Brackets must rise strictly, each compared with its direct neighbour: in 10, 20, 20 the
    // third, on row 4, is reported.
    for (std::size_t p = 1; p < brackets.size(); ++p)
      if (brackets[p] <= brackets[p - 1])
        Add(s, RowOf(p), "A", std::to_string(brackets[p]),
            "is not above the bracket before it (" + std::to_string(brackets[p - 1]) +
                "): the brackets are out of order, so this one's offers are never made");
    const auto& cash = r_.cashTables();
    // Takes the shortest of the three lists so that no index below runs past the end of any of
    // them.
    const std::size_t filled =
        std::min({brackets.size(), cash.rewardRanges.size(), cash.levelUpRewardRanges.size()});
    for (std::size_t p = 0; p < filled; ++p) {
      const std::pair<engine::Vec2, const char*> ranges[] = {{cash.levelUpRewardRanges[p], "B"},
                                                             {cash.rewardRanges[p], "C"}};
      for (const auto& [range, column] : ranges) {
        // The ranges are already numbers, so the text to quote comes from the raw row, one further
        // down because of the header. A row too short for the column quotes nothing.
        const std::string value =
            p + 1 < rows.size() && rows[p + 1].size() > static_cast<std::size_t>(column[0] - 'A')
                ? rows[p + 1][column[0] - 'A']
                : "";
        if (range.x > range.y)
          Add(s, RowOf(p), column, value,
              "is reversed (min above max): offers are drawn between the two anyway");
        // Not an else: a range that is both reversed and negative, such as -1 to -5, gives two
        // problems.
        if (range.x < 0 || range.y < 0)
          Add(s, RowOf(p), column, value,
              "is below 0: such an offer is replaced by the default offer of 2.5 Cash");
      }
    }
  }

  // Goes down the rows in order and ends at the first cell that is not a whole number, because
  // every spin that reaches that row grants nothing. Problems that leave the row readable are
  // noted and the walk continues.
  void SpinPage() {
    const std::string s = "Spin_Page";
    const auto& items = t_.items;
    if (items.empty()) {
      Add(s, 2, "A", "", "missing: with no row the wheel never grants a prize");
      return;
    }
    // The order of the lists fixes the column letters used below: the four iPhone lists are B to E
    // and the four AirPods lists F to I.
    const std::pair<const char*, std::vector<const std::vector<std::string>*>> kinds[] = {
        {"iPhone", {&t_.iPhone1, &t_.iPhone2, &t_.iphone4, &t_.iphone10}},
        {"AirPods", {&t_.airpod1, &t_.airpod2, &t_.airpod4, &t_.airpod10}}};
    std::optional<std::int32_t> before;
    for (std::size_t p = 0; p < items.size(); ++p) {
      const auto threshold = core::ParseInt32(items[p]);
      const std::string lost = "every spin that reaches row " + std::to_string(RowOf(p)) + " grants nothing";
      if (!threshold) {
        Add(s, RowOf(p), "A", items[p], "is not a whole number of pieces: " + lost);
        return;
      }
      if (before && *threshold <= *before)
        Add(s, RowOf(p), "A", items[p],
            "is not above the row before it (" + std::to_string(*before) + "): the row is never used");
      // Set even when the row is out of order, so the next one is compared with its direct
      // neighbour: in 10, 5, 7 only the 5 is reported.
      before = threshold;
      // The points weight in J counts for both kinds of spin, so it is read once, ahead of the
      // prize weights.
      const auto points = p < t_.points.size() ? core::ParseInt32(t_.points[p]) : std::nullopt;
      if (!points) {
        Add(s, RowOf(p), "J", p < t_.points.size() ? t_.points[p] : "", "is not a whole number: " + lost);
        return;
      }
      for (const auto& [kind, lists] : kinds) {
        // Integer division drops the remainder, so a points weight of 1 adds nothing. The 64-bit
        // total keeps the sum of several 32-bit weights from overflowing.
        std::int64_t total = *points / 2;
        for (std::size_t w = 0; w < lists.size(); ++w) {
          // The offset is 1 for iPhone and 5 for AirPods: the third AirPods list (w = 2) gives
          // index 7, which is H.
          const std::string column = Letter((kind[0] == 'i' ? 1 : 5) + w);
          const auto weight = p < lists[w]->size() ? core::ParseInt32((*lists[w])[p]) : std::nullopt;
          if (!weight) {
            Add(s, RowOf(p), column, p < lists[w]->size() ? (*lists[w])[p] : "",
                "is not a whole number: " + lost);
            return;
          }
          if (*weight < 0)
            Add(s, RowOf(p), column, (*lists[w])[p], "is a weight below 0: the odds make no sense");
          total += *weight;
        }
        // With points at 1 and four prize weights of 0, the total is 0 and the kind is reported.
        // The other kind is still checked, as it has its own weights.
        if (total <= 0)
          Add(s, RowOf(p), "", "",
              std::string("has ") + kind + " weights (and half the points weight) that sum to 0: an " + kind +
                  " spin that reaches this row grants nothing");
      }
    }
  }

  const SheetReading& r_;
  const GoogleSheetsDataLoad& t_;
  std::vector<SheetProblem> problems_;
};

}  // namespace

std::vector<SheetProblem> CheckSheets(const SheetReading& reading) { return Checker(reading).Run(); }

// Leaves out whatever is unset: row 0 prints no row, and an empty column or value is skipped. A
// run of missing rows reads like "General_Values rows 5-11, B: missing".
std::string Describe(const SheetProblem& p) {
  std::string where = p.sheet;
  if (p.row > 0)
    where += (p.lastRow > p.row ? " rows " + std::to_string(p.row) + "-" + std::to_string(p.lastRow)
                                : " row " + std::to_string(p.row));
  if (!p.column.empty()) where += (p.row > 0 ? ", " : " ") + p.column;
  return where + ": " + (p.value.empty() ? "" : p.value + " ") + p.says;
}

// Keeps every field, so readers must treat row 0 and an empty column or value as unset themselves.
// The wording in `says` goes under the key "problem".
nlohmann::json ToJson(const SheetProblem& p) {
  return {{"sheet", p.sheet},   {"row", p.row},     {"lastRow", p.lastRow},
          {"column", p.column}, {"value", p.value}, {"problem", p.says}};
}

}  // namespace tune
