#include <gtest/gtest.h>

#include "core/game_events.h"
#include "tests/board/power_ups_fixture.h"

namespace board_testing {
namespace {

using Board = std::vector<std::string>;

class GiftSpawnerTest : public PowerUpsTest {
 protected:
  // The countdown labels shown, one per change, until `drops` more gifts have dropped (at
  // most `seconds`).
  std::vector<std::string> LabelsUntilDrops(int drops, double seconds) {
    std::vector<std::string> shown = {giftLabel()};
    const int until = spawner().giftsDropped + drops;
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && spawner().giftsDropped < until; ++i) {
      Frames(1);
      if (giftLabel() != shown.back()) shown.push_back(giftLabel());
    }
    return shown;
  }
  // Game seconds until the next drop (at most `seconds`), and the name of the cat it placed.
  std::pair<double, std::string> NextDrop(double seconds) {
    const double from = scene->clock().time();
    const int before = spawner().giftsDropped;
    std::string name;
    scene->events().Subscribe<core::GiftDropped>(
        &name, [&name](const core::GiftDropped& g) { name = g.cat->name(); });
    PlayUntil([&] { return spawner().giftsDropped > before; }, seconds);
    scene->events().Unsubscribe(&name);
    return {scene->clock().time() - from, name};
  }
};

const std::vector<std::string> kTenToOne = {"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"};

TEST_F(GiftSpawnerTest, AGiftDropsOnTheFirstFreeBedEveryTenSeconds) {
  LoadPowerUps({.board = {.beds = 6, .openBeds = 6, .placed = {"1", "", "2"}, .cashFeatures = false}});
  EXPECT_EQ(object("Canvas/Gift/Preview").GetComponent<engine::Image>()->sprite, "cat_1");
  // The first step runs in the first frame; the drop comes with the step that shows 1.
  std::vector<std::string> expected = kTenToOne;
  expected.insert(expected.end(), kTenToOne.begin(), kTenToOne.end());
  expected.push_back("10");
  const double start = scene->clock().time();
  std::vector<std::string> shown = LabelsUntilDrops(2, 25);
  Frames(70);  // the step after the second drop
  if (giftLabel() != shown.back()) shown.push_back(giftLabel());
  EXPECT_EQ(shown, expected);
  EXPECT_NEAR(scene->clock().time() - start, 19 + 70 * kFrame, 0.5);
  EXPECT_EQ(Names(), (Board{"1", "1", "2", "1", "", ""}));
  // Placed as a bought cat: at the bed's centre, its rest position recorded.
  EXPECT_EQ(catOn(1)->localPosition.x, 0);
  EXPECT_EQ(catOn(1)->GetComponent<DragObject>()->startScale.x, 60) << "the template's scale";
  // Every gift is a gift box opened.
  EXPECT_EQ(achievements().open40GiftBoxes, 2);
}

// A stored count at or beyond its target (a damaged store may hold any) stays where it is; below
// it, a gift counts one more. At the 32-bit limit the next gift once overflowed.
TEST_F(GiftSpawnerTest, AGiftBoxCountAtOrBeyondItsTargetStaysThere) {
  LoadPowerUps({.board = {.beds = 6, .openBeds = 6, .placed = {}, .cashFeatures = false}});
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {INT32_MAX, INT32_MAX}, {41, 41}, {40, 40}, {39, 40}, {-5, -4}, {INT32_MIN, INT32_MIN + 1}};
  for (const auto& [stored, after] : cases) {
    SCOPED_TRACE(stored);
    achievements().open40GiftBoxes = stored;
    const int before = spawner().giftsDropped;
    PlayUntil([&] { return spawner().giftsDropped > before; }, 11);
    EXPECT_EQ(achievements().open40GiftBoxes, after);
  }
}

TEST_F(GiftSpawnerTest, WithEveryBedTakenTheCountdownWaitsAtZeroAndTheGiftComesWithinASecondOfAFreeBed) {
  LoadPowerUps(
      {.board = {.beds = 6, .openBeds = 6, .placed = {"1", "2", "1", "2", "1", "2"}, .cashFeatures = false}});
  Play(12);
  for (int second = 0; second < 5; ++second) {
    EXPECT_EQ(giftLabel(), "0");
    EXPECT_EQ(spawner().timeToSpawn, 0);
    Play(1);
  }
  EXPECT_EQ(spawner().giftsDropped, 0);
  Clear(4);
  EXPECT_TRUE(PlayUntil([&] { return catOn(4) != nullptr; }, 1.05));
  EXPECT_EQ(catOn(4)->name(), "1");
  PlayUntil([&] { return giftLabel() == "10"; }, 1.05);
  EXPECT_EQ(giftLabel(), "10") << "a new cycle of ten seconds";
}

TEST_F(GiftSpawnerTest, ATapTakesASecondOffWithAClickOrDropsAtOnceAtZero) {
  struct Case {
    const char* what;
    bool bedsFull;  // the countdown waits at 0 until a bed is freed just before the tap
    std::int32_t at;
    std::string shown;
    int clicks;
    bool dropped;
    std::int32_t after;
  } cases[] = {
      {"at 3", false, 3, "2", 1, false, 2},
      {"at 1 the drop is left to the next step", false, 1, "0", 1, false, 0},
      {"at 0 with a bed just freed", true, 0, "0", 0, true, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadPowerUps();
    if (c.bedsFull) FillEveryBed();
    ASSERT_TRUE(PlayUntil([&] { return spawner().timeToSpawn == c.at; }, 15));
    Frames(2);  // not in the frame of a step
    if (c.bedsFull) Clear(2);
    const int clicks = plays("click"), dropped = spawner().giftsDropped;
    spawner().ReduceSpawnTime();
    EXPECT_EQ(giftLabel(), c.shown);
    EXPECT_EQ(plays("click") - clicks, c.clicks);
    EXPECT_EQ(spawner().giftsDropped - dropped, c.dropped ? 1 : 0);
    EXPECT_EQ(spawner().timeToSpawn, c.after);
  }
}

TEST_F(GiftSpawnerTest, TheCatShowerDropsTheLevelItsTuningGivesForTheHighestLevel) {
  struct Case {
    const char* what;
    std::optional<std::int32_t> highest;  // "HighestLevel", absent when empty
    std::vector<std::string> boostPetLevels;
    std::int32_t index;  // the position of the gifts after the shower starts
    std::string dropped;
  } cases[] = {
      {"highest level 6 reads position 5", 6, {"1", "1", "2", "2", "3", "4"}, 3, "52"},
      {"a fresh install reads position 0", std::nullopt, {"3", "1"}, 2, "3"},
      {"a level that is not a number leaves the gifts as they are", 2, {"1", "x"}, 0, "1"},
      {"a level beyond the gifts leaves them as they are", 1, {"9"}, 0, "1"},
      {"no entry for the highest level leaves them as they are", 5, {"2"}, 0, "1"},
      {"a stored highest level of 0 leaves them as they are", 0, {"2"}, 0, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store = {};
    if (c.highest) store.SetInt("HighestLevel", *c.highest);
    LoadPowerUps({.boostPetLevels = c.boostPetLevels});
    scene->events().Publish(core::CatShowerStarted{});
    EXPECT_EQ(spawner().index, c.index);
    EXPECT_EQ(object("Canvas/Gift/Preview").GetComponent<engine::Image>()->sprite, "cat_" + c.dropped);
    EXPECT_EQ(spawner().timeToSpawn, 9) << "the countdown in progress goes on";
    EXPECT_EQ(NextDrop(11).second, c.dropped);
  }
}

TEST_F(GiftSpawnerTest, TheBalloonModeDropsEveryFiveSecondsAndItsEndBringsBackLevelOneEveryTen) {
  store.SetInt("HighestLevel", 3);
  LoadPowerUps();
  // The surprise "cat shower" with 12 seconds of the mode left.
  scene->events().Publish(core::CatShowerStarted{});
  game().StartTimer();
  game().balloonTimer = 12;
  const auto first = NextDrop(11);
  EXPECT_NEAR(first.first, 9, 0.2) << "the cycle in progress keeps its ten seconds";
  EXPECT_EQ(first.second, "3");
  EXPECT_EQ(spawner().tempTime, 5);
  // The mode ends during this cycle: the preview and the drop go back to level 1.
  const auto second = NextDrop(6);
  EXPECT_FALSE(game().balloonEnabled);
  EXPECT_NEAR(second.first, 5, 0.2);
  EXPECT_EQ(second.second, "1");
  EXPECT_EQ(object("Canvas/Gift/Preview").GetComponent<engine::Image>()->sprite, "cat_1");
  EXPECT_NEAR(NextDrop(11).first, 10, 0.2);
}

TEST_F(GiftSpawnerTest, AStepShorterThanASecondIsRaisedToOne) {
  for (float period : {0.0f, 0.25f, -3.0f}) {
    SCOPED_TRACE(period);
    LoadPowerUps({.period = period});
    EXPECT_EQ(spawner().period, 1);
    Play(3.5);
    EXPECT_EQ(spawner().giftsDropped, 0);
    EXPECT_EQ(giftLabel(), "7");
  }
}

}  // namespace
}  // namespace board_testing
