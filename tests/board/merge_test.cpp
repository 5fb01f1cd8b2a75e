/*
 * Checks what one merge of two equal cats changes beyond the board: the merge counters and their
 * stored copies, beds opened by merge count, the highest level and its shop rows, cash offers, the
 * new cat's announcement, daily tasks and achievements. Each test seeds the store, loads a scene,
 * drags bed 1's cat onto its twin and then reads both the live objects and the store. The order
 * matters: stored values must be in place before loading, while tuning is changed between loading
 * and the merge.
 */
#include <gtest/gtest.h>

#include "tests/board/board_fixture.h"

namespace board_testing {
namespace {

using Offers = std::vector<CashReward::Offer>;

// Two level-1 cats on beds 1 and 2; the cat of bed 1 is dropped on bed 2's bed or cat.
class MergeTest : public BoardTest {
 protected:
  // Overwrites whatever `placed` the caller set, so a test that needs another pair must call Load
  // itself, as HandMergeTest does.
  void LoadPair(BoardSetup setup = {}) {
    setup.placed = {"1", "1"};
    Load(setup);
  }
  void MergeOnBed() { Drag(BedPosition(0), BesideCat(1)); }
  void MergeOnCat() { Drag(BedPosition(0), BedPosition(1)); }
};

void ExpectOffers(const Offers& actual, const Offers& expected) {
  // The size check has to come first and be fatal: it leaves this helper before the loop can index
  // past the end of `expected`. The calling test still goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].range, expected[i].range) << "offer " << i;
    EXPECT_EQ(actual[i].show, expected[i].show) << "offer " << i;
  }
}

// A bed opens for each entry equal to the new count, not for those already passed. With 4 stored
// and points 2, 5, 5, the merge makes 5: the 2 opens nothing, the two 5s open two beds, and 3 open
// beds become 5.
TEST_F(MergeTest, CountsMergesAndOpensABedPerListedCount) {
  struct Case {
    const char* what;
    const char* storedMerges;
    std::vector<std::int32_t> points;
    std::size_t bedsOpened;
  } cases[] = {
      {"first merge reaches 1", "0", {1, 3}, 1},
      {"a count listed twice opens two beds", "4", {2, 5, 5}, 2},
      {"a count not reached opens none", "4", {4, 6}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store = {};  // every change is saved at once, so the last case's board must not carry over
    store.SetString("NumberOfMerges", c.storedMerges);
    LoadPair({.beds = 6, .openBeds = 3, .cashFeatures = false, .unlockKennelPoints = c.points});
    const std::int64_t before = game().numberOfMerges;
    MergeOnBed();
    EXPECT_EQ(game().numberOfMerges, before + 1);
    // Stays at 1 because the cash features are off; with them on, an offer that falls due sets
    // this counter back to 0, as the OfferTest cases show.
    EXPECT_EQ(game().currentMerges, 1);
    EXPECT_EQ(store.GetString("NumberOfMerges"), std::to_string(before + 1));
    EXPECT_EQ(store.GetString("CurrentMerges"), "1");
    EXPECT_EQ(openBeds(), 3 + c.bedsOpened);
    EXPECT_EQ(scene->Find("Canvas/Popups/NewBedPopUp")->activeSelf(), c.bedsOpened > 0);
  }
}

// The merge makes level 2, so the row to buy is the list's second entry, B2. With only B1 listed
// there is no second entry, yet UnlockableU2 is still written, since it does not depend on this
// list.
TEST_F(MergeTest, ANewHighestLevelIsStoredAndOpensItsShopRows) {
  struct Case {
    const char* what;
    std::optional<std::int32_t> storedHighest;
    std::vector<std::string> buyable;
    std::int32_t highest;
    std::vector<std::string> unlocked;  // "Unlocked…" and "Unlockable…" keys set to 1
  } cases[] = {
      {"first merge ever", std::nullopt, {"B1", "B2", "B3", "B52"}, 2, {"UnlockableU2", "UnlockedB2"}},
      {"only level 1 reached before", 1, {"B1", "B2", "B3", "B52"}, 2, {"UnlockableU2", "UnlockedB2"}},
      {"level 2 reached before", 2, {"B1", "B2", "B3", "B52"}, 2, {}},
      {"a higher level reached before", 3, {"B1", "B2", "B3", "B52"}, 3, {}},
      {"a list too short opens no row of its own", std::nullopt, {"B1"}, 2, {"UnlockableU2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store = {};
    // An empty optional leaves the key out altogether, which is how a fresh install differs from a
    // stored level 1.
    if (c.storedHighest) store.SetInt("HighestLevel", *c.storedHighest);
    LoadPair({.cashFeatures = false});
    tuning().buyablePetLeves = c.buyable;
    MergeOnBed();
    // The default of -1 is no case's expected level, so a key that was never written fails here.
    EXPECT_EQ(store.GetInt("HighestLevel", -1), c.highest);
    std::vector<std::string> keys = KeysStartingWith("Unlock");
    EXPECT_EQ(keys, c.unlocked);
    for (const auto& key : keys) EXPECT_EQ(store.GetInt(key, 0), 1) << key;
  }
}

TEST_F(MergeTest, WithCashFeaturesOffOnlyTheOffersAndTheAnnouncementAreLeftOut) {
  LoadPair({.beds = 3, .openBeds = 2, .cashFeatures = false, .unlockKennelPoints = {1}});
  MergeOnBed();
  EXPECT_EQ(Names(), (std::vector<std::string>{"", "2", ""}));
  EXPECT_TRUE(cash().offers.empty());
  EXPECT_TRUE(navigation().newCatAnnouncements.empty());
  EXPECT_EQ(game().numberOfMerges, 1);
  EXPECT_EQ(openBeds(), 3u);
  EXPECT_EQ(store.GetInt("HighestLevel"), 2);
  EXPECT_EQ(store.GetInt("UnlockedB2"), 1);
}

TEST_F(MergeTest, WithCashFeaturesOnTheNewCatIsAnnounced) {
  LoadPair();
  MergeOnCat();
  ASSERT_EQ(navigation().newCatAnnouncements.size(), 1u);
  const auto& a = navigation().newCatAnnouncements[0];
  EXPECT_EQ(a.sprite, "cat_2");
  EXPECT_EQ(a.level, "2");
  EXPECT_EQ(a.kind, "Tabby");
  // Counted from 0, so level 2 has index 1.
  EXPECT_EQ(a.index, 1);
}

// Tiers by offers paid today t: rows "0,2" and "6,4" give tier 0 for t <= 2, tier 1 for
// t <= 4, no offer for t 5..6, tier 2 above. Tier k needs k + 1 merges. Brackets 100, 500,
// 1000 choose the range pair.
struct OfferCase {
  // Also becomes the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* what;
  std::int32_t offersToday;
  bool newLevel;
  bool onBed;
  float balance;
  Offers offers;
  std::int64_t currentMerges;  // after the merge
  std::int32_t perMerges;
  bool extraBracket = false;  // a fourth bracket (5000) the scene has no ranges for
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.what; }

class OfferTest : public MergeTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferTest, Offer) {
  const OfferCase& c = GetParam();
  // A stored 3 is above the level 2 this merge makes, so the merge brings no new level.
  if (!c.newLevel) store.SetInt("HighestLevel", 3);
  store.SetInt("TimesCashRewardedToday", c.offersToday);
  store.SetFloat("Cash", c.balance);
  LoadPair();
  if (c.extraBracket) tuning().cashRewardAmountRange.push_back(5000);
  if (c.onBed) {
    MergeOnBed();
  } else {
    MergeOnCat();
  }
  ExpectOffers(cash().offers, c.offers);
  EXPECT_EQ(game().currentMerges, c.currentMerges);
  EXPECT_EQ(game().perMerges, c.perMerges);
  EXPECT_EQ(store.GetString("CurrentMerges"), std::to_string(c.currentMerges));
}

const engine::Vec2 kPerMerges0{1, 2}, kLevelUp0{10, 20}, kLevelUp1{30, 40};

// A due offer uses the per-merges range with `show` true and clears both counters. One not due
// leaves the count at 1, and a level-up offer with `show` false comes from a new level or a drop
// on the cat itself. For example, 7 offers today is tier 2, which needs 3 merges, so one merge
// leaves 1 of 3. A balance of 2000 above every bracket leaves the counters at 1 and 1, but inside
// a fourth bracket without ranges a due offer still clears them.
INSTANTIATE_TEST_SUITE_P(
    Offers, OfferTest,
    ::testing::Values(
        OfferCase{"new_level_per_merges_due", 0, true, true, 0, {{kPerMerges0, true}}, 0, 0},
        OfferCase{"tier_0_upper_bound", 2, true, true, 0, {{kPerMerges0, true}}, 0, 0},
        OfferCase{"tier_1_new_level_makes_level_up_offer", 3, true, true, 0, {{kLevelUp0, false}}, 1, 2},
        OfferCase{"tier_1_upper_bound", 4, true, true, 0, {{kLevelUp0, false}}, 1, 2},
        OfferCase{"gap_between_row_1_b_and_a", 5, true, true, 0, {}, 1, 0},
        OfferCase{"gap_upper_bound", 6, true, true, 0, {}, 1, 0},
        OfferCase{"tier_2", 7, true, true, 0, {{kLevelUp0, false}}, 1, 3},
        OfferCase{"old_level_on_bed_not_due", 3, false, true, 0, {}, 1, 2},
        OfferCase{"old_level_on_bed_due", 0, false, true, 0, {{kPerMerges0, true}}, 0, 0},
        OfferCase{"old_level_on_cat_makes_level_up_offer", 3, false, false, 0, {{kLevelUp0, false}}, 1, 2},
        OfferCase{"balance_at_bracket_0", 3, true, true, 100, {{kLevelUp0, false}}, 1, 2},
        OfferCase{"balance_120_is_bracket_1", 3, true, true, 120, {{kLevelUp1, false}}, 1, 2},
        OfferCase{"balance_above_every_bracket_keeps_counters", 0, true, true, 2000, {}, 1, 1},
        OfferCase{"bracket_past_the_ranges_makes_no_offer", 3, true, true, 2000, {}, 1, 2, true},
        OfferCase{"bracket_past_the_ranges_makes_no_due_offer", 0, true, true, 2000, {}, 0, 0, true}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.what); });

// Whether the drop found the other cat's bed or the cat itself is nothing a player can see:
// both count for the daily tasks and the achievements. (One game per case: a second Load in
// one test leaves the panel deaf to the new board's merges.)
class HandMergeTest : public MergeTest, public ::testing::WithParamInterface<bool> {};

// Starts from a level-2 pair because the merge must yield a level-3 cat for collect50Level3Cats to
// move.
TEST_P(HandMergeTest, AdvancesTheDailyTasksAndTheAchievements) {
  Load({.placed = {"2", "2"}, .cashFeatures = false});
  if (GetParam()) {
    MergeOnBed();
  } else {
    MergeOnCat();
  }
  // Fatal, so that a drop that did not merge is reported as such and not as four wrong counters.
  ASSERT_EQ(Names()[1], "3");
  EXPECT_EQ(achievements().merge20Cats, 1);
  EXPECT_EQ(achievements().get30Cats, 1);
  EXPECT_EQ(achievements().merge1200Times, 1);
  EXPECT_EQ(achievements().collect50Level3Cats, 1);
}

INSTANTIATE_TEST_SUITE_P(OntoTheBedOrTheCat, HandMergeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "on_the_bed" : "on_the_cat");
                         });

}  // namespace
}  // namespace board_testing
