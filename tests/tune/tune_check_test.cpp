// The sheet checker on folders that each break the shipped sheets in one way: every fault is
// named with its sheet, row and column and what the game does with it.
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include "app/tune/sheet_check.h"
#include "app/tune/sheet_reading.h"
#include "config/csv.h"
#include "config/csv_reader.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

// The build defines this macro. The shipped sheets are only read from here; edits go to copies.
const fs::path kAssets = PURRMERGE_SOURCE_ASSETS;

// Keeps the header as rows[0], so an edit can reach, resize or append rows by index before the
// sheet is written back.
Rows ReadSheet(const fs::path& file) {
  CsvReader reader(file);
  Rows rows;
  std::vector<std::string> row;
  while (reader.Next(row)) rows.push_back(row);
  return rows;
}

// Escaping keeps a value that holds a comma, such as 12,12, in one column; written raw, it would
// split in two and shift the columns after it.
void WriteSheet(const fs::path& file, const Rows& rows) {
  std::ofstream out(file, std::ios::binary);
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) out << (i ? "," : "") << Csv::Escape(row[i]);
    out << "\n";
  }
}

// The shipped sheets in a scratch folder, one of them changed by `edit` (rows as the
// spreadsheet numbers them: rows[0] is row 1, the header).
struct BrokenFolder {
  // Copies every shipped sheet first, so the folder is complete and only the edited sheet differs.
  // With an empty sheet name the copy stays as shipped and `edit` is not called. A failed copy
  // throws, which fails the test.
  BrokenFolder(const std::string& sheet, const std::function<void(Rows&)>& edit) {
    for (const auto& entry : fs::directory_iterator(kAssets / "tuning"))
      fs::copy_file(entry.path(), folder.path() / entry.path().filename());
    if (sheet.empty()) return;
    const fs::path file = folder.path() / (sheet + ".csv");
    Rows rows = ReadSheet(file);
    edit(rows);
    WriteSheet(file, rows);
  }
  tune::ScratchFolder folder;
};

// Returns one description per problem, in the order CheckSheets lists them; the tests below depend
// on that order. A start error is recorded as a failure but does not stop the check.
std::vector<std::string> Problems(const fs::path& folder) {
  // The level is global to the process and is not put back, so it also holds for tests that run
  // afterwards.
  spdlog::set_level(spdlog::level::off);  // the game's own lines say nothing the report does not
  tune::SheetReading reading(tune::SheetAddress(folder.string()), kAssets);
  EXPECT_EQ(reading.startError(), "");
  std::vector<std::string> said;
  for (const auto& p : tune::CheckSheets(reading)) said.push_back(tune::Describe(p));
  return said;
}

// An empty list gives "", so comparing with "" makes a failing test print the problems themselves
// rather than a count.
std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

// The baseline for the fault cases: as long as the untouched sheets report nothing, what a case
// reports comes from its edit.
TEST(TuneCheck, TheShippedSheetsHaveNoProblem) { EXPECT_EQ(Lines(Problems(kAssets / "tuning")), ""); }

// One case of the table below. `name` ends the generated test's name, so it must be unique and
// hold only letters, digits and underscores.
struct Fault {
  const char* name;
  std::string sheet;
  std::function<void(Rows&)> edit;
  // The first problem reported starts with this; `more` are further beginnings expected.
  std::string first;
  std::vector<std::string> more = {};
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the struct's raw bytes.
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class TuneCheckFault : public ::testing::TestWithParam<Fault> {};

TEST_P(TuneCheckFault, IsNamedWithItsRowAndColumn) {
  const Fault& fault = GetParam();
  BrokenFolder broken(fault.sheet, fault.edit);
  const std::vector<std::string> said = Problems(broken.folder.path());
  // An ASSERT, because front() on an empty vector would be undefined.
  ASSERT_FALSE(said.empty()) << "nothing found";
  // rfind from position 0 can match only at the start, so this tests "begins with"; the message
  // may go on after the expected text.
  EXPECT_EQ(said.front().rfind(fault.first, 0), 0u) << Lines(said);
  // Unlike `first`, these may match any reported line, in any order.
  for (const auto& line : fault.more) {
    bool found = false;
    for (const auto& s : said) found = found || s.rfind(line, 0) == 0;
    EXPECT_TRUE(found) << "no \"" << line << "\" in\n" << Lines(said);
  }
}

// General_Values rows: row r holds list position r - 2 (row 2 is position 0).
const Fault kFaults[] = {
    {"rate_in_percent", "General_Values", [](Rows& r) { r[11][5] = "25"; },
     "General_Values row 12, F: 25 is above 1: every quick-buy offer would be a video"},
    {"rate_below_zero", "General_Values", [](Rows& r) { r[3][5] = "-0.5"; },
     "General_Values row 4, F: -0.5 is below 0: no quick-buy offer would ever be a video"},
    {"no_row_for_the_top_level", "General_Values", [](Rows& r) { r.pop_back(); },
     "General_Values row 54, B: missing: the game reads this column down to row 54"},
    {"empty_range", "General_Values", [](Rows& r) { r[19][4] = "12,12"; },
     "General_Values row 20, E: 12,12 is empty (a = b)"},
    {"reversed_range", "General_Values", [](Rows& r) { r[19][4] = "14,10"; },
     "General_Values row 20, E: 14,10 is reversed"},
    {"range_beyond_the_bar", "General_Values", [](Rows& r) { r[40][4] = "50,60"; },
     "General_Values row 41, E: 50,60 names levels outside the quick-buy bar (1 to 52)"},
    {"shop_level_outside_the_catalogue", "General_Values", [](Rows& r) { r[9][2] = "60"; },
     "General_Values row 10, C: 60 is a level outside the catalogue (1 to 52)"},
    {"shower_level_zero", "General_Values", [](Rows& r) { r[6][6] = "0"; },
     "General_Values row 7, G: 0 is a level outside the catalogue (1 to 52): the cat shower drops nothing"},
    {"points_in_a_form_the_game_does_not_expand", "General_Values", [](Rows& r) { r[9][1] = "1.5K"; },
     "General_Values row 10, B: 1.5K is not an amount the game pays"},
    {"refresh_period_not_a_number",
     "General_Values",
     [](Rows& r) { r[1][7] = "fast"; },
     "General_Values row 2, H: fast is not a whole number of seconds: the game stops reading General_Values "
     "here; rows 3 to 54 are not read either",
     {"General_Values rows 3-54, B: missing"}},
    {"refresh_period_raised", "General_Values", [](Rows& r) { r[1][7] = "0"; },
     "General_Values row 2, H: 0 is below 1 second: the game raises the quick-buy refresh to every second"},
    {"short_row_ends_the_sheet", "General_Values", [](Rows& r) { r[29].resize(5); },
     "General_Values row 30, F: is missing (the row has 5 columns): the game stops reading General_Values "
     "here; "
     "rows 31 to 54 are not read either"},
    {"tier_not_a_pair", "Reward_on_Merges", [](Rows& r) { r[1][0] = "twenty"; },
     "Reward_on_Merges row 2, A: twenty is not two whole numbers a,b: no merge ever makes a Cash offer"},
    {"merges_reversed", "Reward_on_Merges", [](Rows& r) { r[2][1] = "11,6"; },
     "Reward_on_Merges row 3, B: 11,6 is reversed (the draw is min <= merges < max): the game always draws "
     "11"},
    {"brackets_out_of_order", "Level_And_Reward", [](Rows& r) { r[3][0] = "50"; },
     "Level_And_Reward row 4, A: 50 is not above the bracket before it (300)"},
    {"offer_range_reversed", "Level_And_Reward", [](Rows& r) { r[2][2] = "2,1"; },
     "Level_And_Reward row 3, C: 2,1 is reversed (min above max)"},
    {"one_bracket_too_many", "Level_And_Reward",
     [](Rows& r) {
       // The header and five brackets fill rows 1 to 6, so the pushed row is rows[6], row 7 in the
       // report.
       r.push_back({"2000", "0.2,0.4", "0.1,0.2"});
     },
     "Level_And_Reward row 7: is one bracket more than the game holds (5)"},
    {"pair_beside_a_single", "Level_And_Reward", [](Rows& r) { r[2][2] = "1"; },
     "Level_And_Reward row 3, C: 1 holds no comma while B does: both must be min,max pairs: the game stops "
     "reading Level_And_Reward here; rows 4 to 6 are not read either"},
    {"weights_sum_to_zero", "Spin_Page",
     [](Rows& r) {
       // The case expects a sum of 0 even with the 1 set in column J below, which fits halving in
       // whole numbers: 1 / 2 gives 0.
       for (int c = 1; c <= 4; ++c) r[2][c] = "0";
       r[2][9] = "1";
     },
     "Spin_Page row 3: has iPhone weights (and half the points weight) that sum to 0"},
    {"threshold_not_a_number", "Spin_Page", [](Rows& r) { r[1][0] = "pieces~many~"; },
     "Spin_Page row 2, A: many is not a whole number of pieces: every spin that reaches row 2 grants "
     "nothing"},
    {"thresholds_out_of_order", "Spin_Page", [](Rows& r) { r[3][0] = "pieces~80~"; },
     "Spin_Page row 4, A: 80 is not above the row before it (100)"},
};

INSTANTIATE_TEST_SUITE_P(Sheets, TuneCheckFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Two faults at once, in different sheets: a sheet that cannot be fetched must not hide a wrong
// value in another.
TEST(TuneCheck, AMissingSheetIsNamedAndTheRestStillChecked) {
  BrokenFolder broken("General_Values", [](Rows& r) { r[11][5] = "25"; });
  fs::remove(broken.folder.path() / "Spin_Page.csv");
  const std::vector<std::string> said = Problems(broken.folder.path());
  // Exactly two: the missing sheet must not bring follow-on problems of its own. The ASSERT also
  // guards the indexing below.
  ASSERT_EQ(said.size(), 2u) << Lines(said);
  EXPECT_EQ(said[0].rfind("Spin_Page: could not be downloaded (", 0), 0u) << said[0];
  EXPECT_NE(said[0].find("never starts"), std::string::npos) << said[0];
  // The missing sheet is listed first, then the faults found in the sheets that were read.
  EXPECT_EQ(said[1].rfind("General_Values row 12, F: 25", 0), 0u) << said[1];
}

}  // namespace
