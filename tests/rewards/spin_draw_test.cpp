// The spin's draw over every value of a row: how many values win each prize, which row the
// pieces held choose, and where the draw ends without a prize.
#include "rewards/spin_draw.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/google_sheets_data_load.h"
#include "core/points_reward.h"

namespace {

using rewards::DrawSpin;
using rewards::SpinDrawEnd;
using rewards::SpinKind;

// One row of the prize table: threshold, the four weights of each kind, points.
struct Row {
  std::string items, w1, w2, w4, w10, points;
};

// A tuning loader holding only the prize table (the same weights for both kinds).
GoogleSheetsDataLoad Table(const std::vector<Row>& rows) {
  GoogleSheetsDataLoad t;
  for (const Row& r : rows) {
    t.items.push_back(r.items);
    for (auto* list : {&t.iPhone1, &t.airpod1}) list->push_back(r.w1);
    for (auto* list : {&t.iPhone2, &t.airpod2}) list->push_back(r.w2);
    for (auto* list : {&t.iphone4, &t.airpod4}) list->push_back(r.w4);
    for (auto* list : {&t.iphone10, &t.airpod10}) list->push_back(r.w10);
    t.points.push_back(r.points);
  }
  return t;
}

// Segment -> how many of the row's values win it (the row's total counted by its draw).
std::map<int, int> WinningValues(const GoogleSheetsDataLoad& table, SpinKind kind) {
  std::int64_t total = 0;
  DrawSpin(table, kind, 0, [&](std::int64_t t) { return total = t, std::int64_t{0}; });
  std::map<int, int> wins;
  for (std::int64_t a = 0; a < total; ++a) {
    const auto d = DrawSpin(table, kind, 0, [a](std::int64_t) { return a; });
    EXPECT_EQ(d.end, SpinDrawEnd::Prize);
    ++wins[d.prize.segment];
  }
  return wins;
}

TEST(SpinDraw, TheRowsValuesAreSharedOutByItsWeights) {
  struct Case {
    const char* name;
    Row row;
    SpinKind kind;
    std::map<int, int> wins;
  };
  const Case cases[] = {
      // T = 10 + 20 / 2: 11 to 19 win the piece, 0 to 10 points.
      {"one_piece_and_points_iphone", {"30", "10", "0", "0", "0", "20"}, SpinKind::Iphone, {{6, 9}, {7, 11}}},
      {"one_piece_and_points_airpods", {"30", "10", "0", "0", "0", "20"}, SpinKind::Airpod, {{1, 9}, {7, 11}}},
      // T = 22: w1 - 1, w2, w4, w10 values, and points / 2 + 1.
      {"every_iphone_prize", {"30", "3", "4", "5", "6", "8"}, SpinKind::Iphone, {{6, 2}, {0, 4}, {2, 5}, {4, 6}, {7, 5}}},
      // No segment of two AirPods pieces: that weight wins the single piece too.
      {"airpods_two_pieces_are_one", {"30", "3", "4", "5", "6", "8"}, SpinKind::Airpod, {{1, 6}, {3, 5}, {5, 6}, {7, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WinningValues(Table({c.row}), c.kind), c.wins);
  }
}

TEST(SpinDraw, AnAirPodsDrawInTheTwoPiecesRangeGivesOnePieceOnSegment1) {
  // T = 15: 6..14 the single piece, 1..5 the weight of two, 0 points.
  const auto table = Table({{"50", "10", "5", "0", "0", "0"}});
  const auto d = DrawSpin(table, SpinKind::Airpod, 0, [](std::int64_t) { return std::int64_t{3}; });
  ASSERT_EQ(d.end, SpinDrawEnd::Prize);
  EXPECT_EQ(d.prize.segment, 1);
  EXPECT_STREQ(d.prize.gift, "airpod");
  EXPECT_EQ(d.prize.amount, 1);
}

TEST(SpinDraw, ThePiecesHeldChooseTheFirstRowWhoseThresholdIsAbove) {
  // Row 0 wins only points, row 1 only the single piece; each row walked is drawn.
  const auto table = Table({{"30", "0", "0", "0", "0", "20"}, {"60", "5", "0", "0", "0", "0"}});
  struct Case {
    std::int64_t held;
    SpinDrawEnd end;
    std::size_t row;
    int draws;
  };
  for (const Case& c : {Case{29, SpinDrawEnd::Prize, 0, 1}, Case{30, SpinDrawEnd::Prize, 1, 2},
                        Case{59, SpinDrawEnd::Prize, 1, 2}, Case{60, SpinDrawEnd::NoRow, 0, 2}}) {
    SCOPED_TRACE(c.held);
    int draws = 0;
    const auto d = DrawSpin(table, SpinKind::Iphone, c.held, [&](std::int64_t t) { return ++draws, t - 1; });
    EXPECT_EQ(d.end, c.end);
    EXPECT_EQ(draws, c.draws);
    if (c.end == SpinDrawEnd::Prize) {
      EXPECT_EQ(d.prize.row, c.row);
      EXPECT_EQ(d.prize.segment, c.row == 0 ? 7 : 6);
    }
  }
}

TEST(SpinDraw, ARowThatIsNotWholeNumbersOrHasNothingToWinEndsTheDraw) {
  struct Case {
    const char* name;
    std::vector<Row> rows;
    std::int64_t held;
  };
  const Case cases[] = {
      {"threshold_not_a_number", {{"many", "1", "1", "1", "1", "2"}}, 0},
      {"weight_not_a_number", {{"30", "1.5", "1", "1", "1", "2"}}, 0},
      {"points_missing", {{"30", "1", "1", "1", "1", ""}}, 0},
      // Malformed before the row that would have been chosen: the walk ends there.
      {"malformed_row_walked_first", {{"10", "x", "1", "1", "1", "2"}, {"60", "1", "1", "1", "1", "2"}}, 20},
      {"nothing_to_win", {{"30", "0", "0", "0", "0", "1"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto d = DrawSpin(Table(c.rows), SpinKind::Iphone, c.held, [](std::int64_t) { return std::int64_t{0}; });
    EXPECT_EQ(d.end, SpinDrawEnd::Malformed);
  }
  // A weight list shorter than the thresholds' is malformed at the first missing row.
  auto shortTable = Table({{"30", "1", "1", "1", "1", "2"}});
  shortTable.items.push_back("60");
  EXPECT_EQ(DrawSpin(shortTable, SpinKind::Iphone, 40, [](std::int64_t) { return std::int64_t{0}; }).end,
            SpinDrawEnd::Malformed);
  // An empty table has no row for any count.
  EXPECT_EQ(DrawSpin(GoogleSheetsDataLoad{}, SpinKind::Iphone, 0, [](std::int64_t) { return std::int64_t{0}; }).end,
            SpinDrawEnd::NoRow);
}

TEST(PointsEntry, TheAbbreviationsExpandAndAnythingElseIsNoAmount) {
  struct Case {
    const char* entry;
    const char* amount;  // null: no amount
  };
  const Case cases[] = {
      {"1.0K", "1000"}, {"2.0K", "2000"}, {"12.0M", "12000000"}, {"3.0B", "3000000000"},
      {"2.0T", "2000000000000"}, {"15T", "15000000000000"}, {"300", "300"}, {"0", "0"},
      {"1.5K", nullptr}, {"1.0Q", nullptr}, {"-5", nullptr}, {"", nullptr}, {"ten", nullptr}, {" 10", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const auto points = core::ExpandPoints(c.entry);
    if (!c.amount) {
      EXPECT_FALSE(points.has_value());
    } else {
      ASSERT_TRUE(points.has_value());
      EXPECT_EQ(core::AmountText(*points), c.amount);
    }
  }
}

TEST(PointsEntry, TheLevelIsThePositionInTheList) {
  const std::vector<std::string> list{"10", "20", "1.5K"};
  std::string why;
  EXPECT_EQ(core::PointsForLevel(list, 1, why), core::Amount(20));
  EXPECT_EQ(core::PointsForLevel(list, 0, why), core::Amount(10));
  EXPECT_FALSE(core::PointsForLevel(list, 3, why));
  EXPECT_NE(why.find("position 3"), std::string::npos) << why;
  EXPECT_FALSE(core::PointsForLevel(list, -1, why));
  EXPECT_FALSE(core::PointsForLevel(list, 2, why));
  EXPECT_NE(why.find("1.5K"), std::string::npos) << why;
}

}  // namespace
