/*
 * Drives auto-merge runs on a small board and checks which cats merge, how the countdown moves and
 * what ends a run. The run tests load a scene through the fixture, start the run and step whole
 * frames until the timer shows the wanted tick. The timer starts at 180, drops by one a tick and
 * goes back to 180 when the run ends. Scenes loaded within one test share the fixture's store, so
 * saved state passes between them unless it is cleared.
 */
#include <gtest/gtest.h>

#include "tests/board/board_fixture.h"

namespace board_testing {
namespace {

using Board = std::vector<std::string>;

class AutoMergeTest : public BoardTest {
 protected:
  // Starts a run; its first tick runs at once.
  void Start() { game().StartMerge(); }
  // Plays to tick n of the run (tick 1 is the one at the start, n at most 180). Ticks are
  // counted, not timed: each delayed call is due a second after the frame that made it.
  void PlayToTick(int n) {
    // After tick n the timer reads 180 - n, so tick 1 leaves 179. The guard allows 200 seconds of
    // 60 frames each, more than a whole run, so a stuck countdown fails below instead of looping
    // forever.
    for (int guard = 0; game().autoMergeTimer > 180 - n && guard < 200 * 60; ++guard) Frames(1);
    ASSERT_EQ(game().autoMergeTimer, 180 - n);
  }
};

TEST_F(AutoMergeTest, FirstTickMergesTheFirstPairOfTheScan) {
  struct Case {
    const char* what;
    Board before;
    Board after;
    bool unknownOnBed1 = false;  // bed 1 holds a level-1 cat renamed out of the catalogue
  } cases[] = {
      {"the first cat with a partner wins, then its first partner",
       {"2", "1", "2", "1"},
       {"3", "1", "", "1"}},
      {"the last bed takes part", {"2", "1", "", "1"}, {"2", "2", "", ""}},
      {"top cats never merge", {"52", "52", "1", "1"}, {"52", "52", "2", ""}},
      {"different levels never pair", {"1", "2", "3", "52"}, {"1", "2", "3", "52"}},
      {"a cat outside the catalogue is left alone", {"", "1", "", "1"}, {"Ghost", "2", "", ""}, true},
      {"a single bed scans nothing", {"1"}, {"1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int count = static_cast<int>(c.before.size());
    // Load restores stored beds in place of the placed cats, so without this the previous case's
    // board would come back.
    store = {};
    Load({.beds = count, .openBeds = count, .placed = c.before, .cashFeatures = false});
    if (c.unknownOnBed1) Put("1", 0).SetName("Ghost");
    Start();
    EXPECT_EQ(Names(), c.after);
    EXPECT_EQ(game().numberOfMerges, c.before == c.after ? 0 : 1);
  }
}

// Beds 1 and 2 merge first, then 3 and 4; the two level-2 cats this leaves must wait for the third
// tick.
TEST_F(AutoMergeTest, OneMergePerTick) {
  Load({.beds = 4, .placed = {"1", "1", "1", "1"}, .cashFeatures = false});
  Start();
  EXPECT_EQ(Names(), (Board{"2", "", "1", "1"}));
  PlayToTick(2);
  EXPECT_EQ(Names(), (Board{"2", "", "2", ""}));
  PlayToTick(3);
  EXPECT_EQ(Names(), (Board{"3", "", "", ""}));
  EXPECT_EQ(game().numberOfMerges, 3);
  EXPECT_EQ(store.GetString("NumberOfMerges"), "3");
  // Only the total counts: the per-offer counter belongs to hand merges.
  EXPECT_EQ(game().currentMerges, 0);
  EXPECT_FALSE(store.HasKey("CurrentMerges"));
}

TEST(CountdownText, MinutesAndSecondsTwoDigitsEach) {
  struct Case {
    std::int32_t seconds;
    const char* text;
  } cases[] = {{179, "02 : 59"}, {120, "02 : 00"}, {70, "01 : 10"},
               {10, "00 : 10"},  {9, "00 : 09"},   {0, "00 : 00"}};
  for (const Case& c : cases) EXPECT_EQ(GameHandler::CountdownText(c.seconds), c.text) << c.seconds;
}

TEST_F(AutoMergeTest, CountdownRunsAndTheRunEndsASecondAfterTheLastTick) {
  // Levels 1 and 2 never pair, so no merge ends the run on its last tick.
  Load({.beds = 4, .placed = {"1", "2"}, .cashFeatures = false});
  Start();
  EXPECT_TRUE(countdown().activeSelf());
  EXPECT_FALSE(autoMergeButton().interactable);
  EXPECT_EQ(countdownText(), "02 : 59");
  PlayToTick(60);
  EXPECT_EQ(countdownText(), "02 : 00");
  EXPECT_EQ(game().autoMergeTimer, 120);
  PlayToTick(180);
  EXPECT_EQ(countdownText(), "00 : 00");
  EXPECT_TRUE(countdown().activeSelf()) << "no pair on the last tick: the run ends a second later";
  // Checks at 0.9 and 1.1 seconds after the last tick bracket the one-second delay.
  Play(0.9);
  EXPECT_TRUE(countdown().activeSelf());
  Play(0.2);
  EXPECT_FALSE(countdown().activeSelf());
  EXPECT_EQ(game().autoMergeTimer, 180);
  EXPECT_TRUE(autoMergeButton().interactable);
  // And it stays ended.
  Put("2", 2);
  // The added level-2 cat would merge with the one on bed 2 if a tick were still pending.
  Play(3);
  EXPECT_EQ(Names(), (Board{"1", "2", "2", ""}));
}

TEST_F(AutoMergeTest, AMergeOnTheLastTickEndsTheRunInThatTick) {
  Load({.beds = 4, .cashFeatures = false});
  Start();
  PlayToTick(179);
  // The pair arrives after tick 179, so the first tick that can merge it is the last one.
  Put("1", 0);
  Put("1", 3);
  for (int guard = 0; catOn(3) && guard < 120; ++guard) Frames(1);
  EXPECT_EQ(Names(), (Board{"2", "", "", ""}));
  EXPECT_EQ(countdownText(), "00 : 00");
  EXPECT_FALSE(countdown().activeSelf());
  EXPECT_EQ(game().autoMergeTimer, 180);
  EXPECT_TRUE(autoMergeButton().interactable);
}

TEST_F(AutoMergeTest, AStartDuringARunRestartsTheCountdownWithoutASecondChain) {
  Load({.beds = 4, .cashFeatures = false});
  Start();
  PlayToTick(11);
  ASSERT_EQ(game().autoMergeTimer, 169);
  game().StartMerge();
  // Still 180, not 179: a restart resets the timer but does not tick at once as a fresh start
  // does.
  EXPECT_EQ(game().autoMergeTimer, 180);
  const double restarted = scene->clock().time();
  // The pending tick comes within a second and four more follow a second apart, so five ticks take
  // over 4 seconds.
  PlayToTick(5);
  // Two chains would tick twice a second.
  EXPECT_GT(scene->clock().time() - restarted, 4.0);
  EXPECT_EQ(countdownText(), "02 : 55");
}

TEST_F(AutoMergeTest, TheAutoMergeRequestSpendsAPurchasedRunInsteadOfThePopUp) {
  struct Case {
    std::int32_t purchased;
    bool popUp;
  } cases[] = {{1, false}, {0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.purchased);
    store.SetInt("PurchasedAutoMerges", c.purchased);
    Load({.beds = 4, .cashFeatures = false});
    engine::GameObject& display = *scene->Find("Canvas/PurchasedMerges");
    EXPECT_EQ(display.activeSelf(), c.purchased > 0);
    navigation().AutoMergePopUp();
    EXPECT_EQ(scene->Find("Canvas/Popups/AutoMergePopUp")->activeSelf(), c.popUp);
    EXPECT_EQ(navigation().uiEnabled, c.popUp);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store.GetInt("PurchasedAutoMerges", -1), 0);
    EXPECT_FALSE(display.activeSelf());
    EXPECT_EQ(countdown().activeSelf(), !c.popUp);
    // A spent run has already made its first tick, leaving 179.
    EXPECT_EQ(game().autoMergeTimer, c.popUp ? 180 : 179);
  }
}

TEST_F(AutoMergeTest, ReachingAnUnlockCountOpensABed) {
  // One merge takes the stored total from 2 to 3, the unlock count set below.
  store.SetString("NumberOfMerges", "2");
  Load({.beds = 6, .openBeds = 4, .placed = {"1", "1"}, .cashFeatures = false, .unlockKennelPoints = {3}});
  Start();
  EXPECT_EQ(openBeds(), 5u);
  EXPECT_TRUE(scene->Find("Canvas/Popups/NewBedPopUp")->activeSelf());
  EXPECT_EQ(store.GetString("NumberOfMerges"), "3");
  EXPECT_EQ(store.GetInt("HighestLevel"), 2);
}

TEST_F(AutoMergeTest, ACatMergedWhileHeldFreesTheDragForTheNextTouch) {
  Load({.beds = 4, .placed = {"1", "1", "2"}, .cashFeatures = false});
  scene->input().TouchDown(Screen(BedPosition(0)));
  Frames(1);
  ASSERT_TRUE(DragObject::enableDrag);
  Start();  // merges the held cat with its partner
  EXPECT_EQ(Names(), (Board{"2", "", "2", ""}));
  scene->input().TouchUp();
  Frames(1);
  // The release went nowhere; the next touch still picks a cat up and drops it.
  Drag(BedPosition(2), BesideCat(3));
  EXPECT_EQ(Names(), (Board{"2", "", "", "2"}));
  EXPECT_FALSE(DragObject::enableDrag);
}

}  // namespace
}  // namespace board_testing
