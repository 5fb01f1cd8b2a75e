/*
 * Runs the game controller inside the full fixture scene and checks what it does on start and on a
 * few direct calls. The start-up tests write values to the store, set the clock and load the
 * scene, then compare the controller, the store and the widgets with what was planted. The store
 * outlives each load, so a value or start day left by one load is seen by the next. That is why
 * some tests plant or delete keys before loading.
 */
#include "core/game_handler.h"

#include <optional>

#include <gtest/gtest.h>

#include "tests/core/economy_fixture.h"

namespace economy_testing {
namespace {

constexpr const char* kMerges = "NumberOfMerges";
constexpr const char* kCashRewards = "TimesCashRewardedToday";

class GameHandlerTest : public EconomyTest {
 protected:
  // The next start is not the day's first, so the daily reset leaves the counters alone.
  void AlreadyStartedToday() {
    // Must run before Load, which compares this stored day with the clock's local day.
    store.SetInt(engine::DailyRewards::kLastStartDay, wallClock.LocalNow().DayNumber());
  }
  void StartAt(std::int64_t unixSeconds) {
    wallClock.Set(unixSeconds);
    // Both counters are planted with non-zero values on every start, so a zero found afterwards
    // can only come from the reset.
    store.SetString(kMerges, "37");
    store.SetInt(kCashRewards, 3);
    Load();
  }
  bool CountersWereReset() {
    // The fallback of -1 keeps a missing cash counter from passing as one that was reset to 0.
    const bool reset = store.GetString(kMerges) == "0" && store.GetInt(kCashRewards, -1) == 0;
    // The controller's own merge count has to agree with the store: zero after a reset, still 37
    // otherwise.
    EXPECT_EQ(reset, game().numberOfMerges == 0);
    return reset;
  }
};

TEST_F(GameHandlerTest, CreationPublishesTheControllerAndShowsLoading) {
  Load();
  ASSERT_NE(GameHandler::instance, nullptr);
  EXPECT_EQ(GameHandler::instance, scene->Find("Systems/GameHandler")->GetComponent<GameHandler>());
  EXPECT_TRUE(scene->Find("Canvas/Loading")->activeSelf());
  scene.reset();
  // Destroying the scene must clear the static pointer, or it would be left pointing at a
  // destroyed controller.
  EXPECT_EQ(GameHandler::instance, nullptr);
}

TEST_F(GameHandlerTest, FirstStartOfALocalDayResetsTheDailyCounters) {
  StartAt(LocalUnix(2024, 3, 10, 9));
  EXPECT_TRUE(CountersWereReset());
  // The reset stores the merge count as text and the cash rewards as a number.
  EXPECT_STREQ(store::TypeName(store.Entries().find(kMerges)->second), "string");
  EXPECT_STREQ(store::TypeName(store.Entries().find(kCashRewards)->second), "int");

  StartAt(LocalUnix(2024, 3, 10, 21));
  EXPECT_FALSE(CountersWereReset()) << "a second start on the same day";
  EXPECT_EQ(game().numberOfMerges, 37);

  // Only a little over three hours after the previous start, so it is the change of date that
  // counts, not 24 hours passing.
  StartAt(LocalUnix(2024, 3, 11, 0, 5));
  EXPECT_TRUE(CountersWereReset()) << "the next day";
}

TEST_F(GameHandlerTest, TheDayIsTheLocalOneNotUtc) {
  // Two hours ahead of UTC: 22:30 UTC is already tomorrow locally.
  constexpr int kOffset = 2 * 3600;
  // The clock is assigned in place, so the pointer to it in services stays valid.
  wallClock = engine::ManualWallClock(0, kOffset);
  // This is 21:00 UTC on the 10th; the next start is at 22:30 UTC the same day, and the last at
  // 01:00 UTC on the 11th.
  StartAt(LocalUnix(2024, 3, 10, 23, 0, kOffset));
  EXPECT_TRUE(CountersWereReset());
  StartAt(LocalUnix(2024, 3, 11, 0, 30, kOffset));
  EXPECT_TRUE(CountersWereReset()) << "same UTC day, next local day";
  StartAt(LocalUnix(2024, 3, 11, 3, 0, kOffset));
  EXPECT_FALSE(CountersWereReset()) << "UTC midnight passed, the local day did not change";
}

TEST_F(GameHandlerTest, AClaimedRewardIsGoneUntilTomorrow) {
  // Looks the component up on every call, because Restart destroys the scene and a kept pointer
  // would dangle.
  auto calendar = [this] {
    return scene->Find("Systems/DailyRewards")->GetComponent<engine::DailyRewards>();
  };
  wallClock.Set(LocalUnix(2024, 3, 10, 23, 50));
  Load();
  ASSERT_TRUE(calendar()->IsRewardAvailable());
  // Played past midnight and claimed on the new day: that day's first start has nothing left.
  wallClock.Set(LocalUnix(2024, 3, 11, 0, 10));
  // The claim counts for the 11th, the day it is made, although the scene was loaded on the 10th.
  calendar()->Claim();
  EXPECT_FALSE(calendar()->IsRewardAvailable());
  Restart();
  EXPECT_FALSE(calendar()->IsRewardAvailable());

  wallClock.Set(LocalUnix(2024, 3, 12, 9));
  Restart();
  EXPECT_TRUE(calendar()->IsRewardAvailable());
}

TEST_F(GameHandlerTest, StartShowsTheNextCatLevelOnTheSlider) {
  // The slider shows the stored level plus one, held within 1 to 52: 2 gives 3, 51 gives 52, 400
  // is cut to 52 and -9 is raised to 1. With nothing stored it shows 1.
  struct Case {
    std::optional<std::int32_t> stored;
    float value;
    const char* label;
  } cases[] = {
      {std::nullopt, 1, "1"}, {2, 3, "3"}, {51, 52, "52"}, {400, 52, "52"}, {-9, 1, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.stored)
      store.SetInt(kNewCatKey, *c.stored);
    else
      store.DeleteKey(kNewCatKey);
    Load();
    engine::GameObject* slider = scene->Find("Canvas/LevelSlider");
    EXPECT_EQ(slider->GetComponent<engine::Slider>()->value(), c.value);
    EXPECT_EQ(slider->GetChild(2)->GetComponent<engine::Text>()->text, c.label);
  }
}

TEST_F(GameHandlerTest, StartReadsTheMergeCountAndTreatsDamageAsNone) {
  struct Case {
    std::optional<std::string> stored;
    std::int64_t merges;
  } cases[] = {{std::nullopt, 0}, {"17", 17}, {"0017", 17}, {"abc", 0}, {"", 0}, {"1e3", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(none)"));
    // Without this, a load that is the day's first would reset the count to "0" before it could be
    // checked, and "17" would read as 0.
    AlreadyStartedToday();
    if (c.stored)
      store.SetString(kMerges, *c.stored);
    else
      store.DeleteKey(kMerges);
    Load();
    EXPECT_EQ(game().numberOfMerges, c.merges);
  }
  AlreadyStartedToday();
  // The value has the wrong type, so it is treated like damaged text and gives 0, not 5.
  store.SetInt(kMerges, 5);  // a number where text belongs
  Load();
  EXPECT_EQ(game().numberOfMerges, 0);
}

TEST_F(GameHandlerTest, UpdateCurrencyAddsAndRefreshesTheAbbreviatedLabel) {
  Load();
  game().UpdateCurrency(1234);
  EXPECT_EQ(game().totalCurrency, 1234);
  EXPECT_EQ(balanceLabel(), "1.23K");
  // A negative amount is taken off the balance through the same call.
  game().UpdateCurrency(-1234);
  EXPECT_EQ(game().totalCurrency, 0);
  EXPECT_EQ(balanceLabel(), "0");
}

TEST_F(GameHandlerTest, SoundSwitchesAllAudioOffOrBackOn) {
  Load();
  // Sound does not restore an earlier level: an audible volume such as 0.5 goes to 0, while
  // silence or a nearly silent 0.05 goes to full volume.
  for (auto [before, after] : {std::pair{1.0f, 0.0f}, {0.0f, 1.0f}, {0.05f, 1.0f}, {0.5f, 0.0f}}) {
    SCOPED_TRACE(before);
    audio.SetMasterVolume(before);
    game().Sound();
    EXPECT_EQ(audio.masterVolume(), after);
  }
}

}  // namespace
}  // namespace economy_testing
