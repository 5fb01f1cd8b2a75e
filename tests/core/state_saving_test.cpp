/*
 * Checks when the running game writes its balance and open-bed count to the key-value store, and
 * what a new start makes of the values it finds there. A test fills `store`, builds the scene with
 * Load or Restart, lets time pass with Frames, Play or PlayUntil, then reads the store back. The
 * store keeps its keys across a Load, so anything written beforehand is what the game meets at
 * creation. Saves come from a fifteen-second autosave, from the end of a frame in which the game
 * changed its balance, and from pause and quit.
 */
#include "persistence/state_saving.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/core/economy_fixture.h"

namespace economy_testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class StateSavingTest : public EconomyTest {
 protected:
  // The default can't be mistaken for a saved balance, so a missing key stays distinct from a
  // saved "0" or an empty text.
  std::string savedBalance() { return store.GetString(kBalanceKey, "(none)"); }
  // Plays until the game clock reaches `time`.
  void PlayUntil(double time) {
    while (scene->clock().time() < time) Frames(1);
  }
};

TEST_F(StateSavingTest, StoredBalanceIsRestoredAtCreation) {
  Load(EconomySetup().Balance("123456789012345678901234567890"));
  // Thirty digits don't fit a 64-bit integer, which is why the balance is stored and compared as
  // text. The label keeps the leading 123 and replaces the nine groups of three digits after it
  // with one suffix.
  EXPECT_EQ(game().totalCurrency, core::Amount("123456789012345678901234567890"));
  EXPECT_EQ(balanceLabel(), "123O");
}

TEST_F(StateSavingTest, WithoutAStoredBalanceTheGameStartsAtZero) {
  Load();
  EXPECT_EQ(game().totalCurrency, 0);
  EXPECT_EQ(balanceLabel(), "0");
  // Loading alone writes nothing; the key appears with the first save.
  EXPECT_FALSE(store.HasKey(kBalanceKey));
}

TEST_F(StateSavingTest, UnreadableBalanceIsKeptAsideAndTheGameStartsAtZero) {
  for (const char* stored :
       {"12abc", " 500", "1e6", "", "-5", "-99999999999999999999999999999999999999999"}) {
    SCOPED_TRACE(stored);
    LogCapture log;
    Load(EconomySetup().Balance(stored));
    EXPECT_EQ(game().totalCurrency, 0);
    EXPECT_EQ(store.GetString(std::string(kBalanceKey) + "_unreadable", "(none)"), stored);
    // An assertion rather than an expectation, because front() on an empty list is undefined.
    ASSERT_THAT(log.errors(), Not(IsEmpty()));
    EXPECT_THAT(log.errors().front(), HasSubstr(kBalanceKey));

    // Just past the first autosave, which overwrites the balance key with "0". From then on the
    // side key holds the one copy of the original text.
    Play(15.1);
    EXPECT_EQ(savedBalance(), "0");
    EXPECT_EQ(store.GetString(std::string(kBalanceKey) + "_unreadable", "(none)"), stored)
        << "the save must not lose the unreadable text";
  }
}

TEST_F(StateSavingTest, ABalanceStoredAsANumberIsKeptAsideWithItsType) {
  store.SetInt(kBalanceKey, 700);
  Load();
  EXPECT_EQ(game().totalCurrency, 0);
  Play(15.1);
  EXPECT_EQ(savedBalance(), "0");
  // Reading with GetInt shows that the side copy is still a number, and the -1 default would
  // expose a missing key.
  EXPECT_EQ(store.GetInt(std::string(kBalanceKey) + "_unreadable", -1), 700);
}

TEST_F(StateSavingTest, SavesEveryFifteenSecondsOfGameTime) {
  Load(EconomySetup().Beds(6, 3));
  // The balance moved behind the game's back: only the autosave notices it (a change made
  // through the game is saved at the end of its frame, below).
  auto sneak = [this](int amount) { game().totalCurrency += amount; };
  sneak(500);
  // PlayUntil stops on the first frame at or past its target, so the checks sit a little to either
  // side of the due time.
  PlayUntil(14.9);
  EXPECT_FALSE(store.HasKey(kBalanceKey));
  EXPECT_FALSE(store.HasKey(kBedsKey));
  PlayUntil(15.05);
  EXPECT_EQ(savedBalance(), "500");
  EXPECT_EQ(store.GetInt(kBedsKey, -1), 3);

  sneak(500);
  PlayUntil(29.9);
  EXPECT_EQ(savedBalance(), "500");
  PlayUntil(30.05);
  EXPECT_EQ(savedBalance(), "1000");

  // A paused clock is no game time.
  sneak(1);
  scene->clock().SetTimeScale(0);
  // Play rather than PlayUntil: with a time scale of 0 the game clock stands still and PlayUntil
  // would loop forever.
  Play(20);
  EXPECT_EQ(savedBalance(), "1000");
  scene->clock().SetTimeScale(1);
  PlayUntil(45.05);
  EXPECT_EQ(savedBalance(), "1001");
}

TEST_F(StateSavingTest, AfterAStallSavesOnceThenFifteenSecondsFromWhenItRan) {
  Load();
  PlayUntil(10.5);
  // Behind the game's back, so only the autosave saves it.
  game().totalCurrency += 1;
  // The frame jumps over the due times 15, 30 and 45 together, yet must produce a single save.
  scene->Step(40);  // one long frame, ending past 50 s
  ASSERT_GT(scene->clock().time(), 50);
  ASSERT_LT(scene->clock().time(), 51);
  EXPECT_EQ(savedBalance(), "1");

  game().totalCurrency += 1;
  Frames(1);
  EXPECT_EQ(savedBalance(), "1") << "the missed saves are not made up";
  // Had the timer kept to multiples of fifteen, a save at 60 would already have written "2" here.
  PlayUntil(64.9);
  EXPECT_EQ(savedBalance(), "1");
  PlayUntil(65.05);
  EXPECT_EQ(savedBalance(), "2");
}

TEST_F(StateSavingTest, PauseAndQuitSaveButResumeDoesNot) {
  Load();
  game().UpdateCurrency(42);
  // False means resume. No frame has run since the balance changed, so the end-of-frame save can't
  // have stored the 42 either.
  scene->ApplicationPause(false);
  EXPECT_FALSE(store.HasKey(kBalanceKey));
  scene->ApplicationPause(true);
  EXPECT_EQ(savedBalance(), "42");
  game().UpdateCurrency(1);
  scene->ApplicationPause(false);
  EXPECT_EQ(savedBalance(), "42");
  scene->ApplicationQuit();
  EXPECT_EQ(savedBalance(), "43");
}

TEST_F(StateSavingTest, SavedBedCountIsTheOpenPlatformBeds) {
  Load(EconomySetup().Beds(6, 4));
  // Beds 0 to 3 are open. Retagging bed 3 takes it out of the count, leaving 3.
  bed(3).SetTag("Decoration");
  bed(5).SetTag("Decoration");  // closed as well
  scene->ApplicationPause(true);
  EXPECT_EQ(store.GetInt(kBedsKey, -1), 3);
}

TEST_F(StateSavingTest, SavedBedsOpenAgainAtTheNextStart) {
  store.SetInt(kBedsKey, 7);
  Load(EconomySetup().Beds(10, 3));
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(bed(i).activeSelf(), i < 7) << i;
  EXPECT_EQ(beds().GetComponent<engine::GridLayout>()->columns, 3);

  // Enough beds for the tighter grid: it is fitted as the beds open.
  store.SetInt(kBedsKey, 17);
  Load(EconomySetup().Beds(25, 3));
  EXPECT_EQ(openBeds(), 17u);
  EXPECT_EQ(beds().GetComponent<engine::GridLayout>()->columns, 4);
}

TEST_F(StateSavingTest, ProgressSurvivesAQuitAndRestart) {
  Load(EconomySetup().Beds(6, 3));
  game().UpdateCurrency(987654321);
  // Opens a fourth bed and leaves the balance as it was.
  game().NewKennel();
  scene->ApplicationQuit();

  Restart(EconomySetup().Beds(6, 3));
  EXPECT_EQ(game().totalCurrency, 987654321);
  EXPECT_EQ(balanceLabel(), "987M");
  EXPECT_EQ(openBeds(), 4u);
}

TEST_F(StateSavingTest, TheNewBedButtonStaysHiddenOnceEveryBedIsOpen) {
  // The last bed opened in play, then a quit and a new start that restores the open beds.
  Load(EconomySetup().Beds(5, 4));
  game().NewKennel();
  ASSERT_EQ(store.GetInt("BedsFull", 0), 1);
  ASSERT_FALSE(scene->Find("Canvas/NewBedButton")->activeSelf());
  scene->ApplicationQuit();
  // The scene itself opens four beds and the save brings the fifth, so the button has to follow
  // the restored count, not the scene's.
  Restart(EconomySetup().Beds(5, 4));
  ASSERT_EQ(openBeds(), 5u);
  EXPECT_FALSE(scene->Find("Canvas/NewBedButton")->activeSelf());

  struct Case {
    const char* name;
    std::optional<int> savedBeds;
    int sceneOpen;
    bool shown;
  } cases[] = {
      {"a saved count of every bed", 5, 2, false},
      {"a saved count of fewer beds", 4, 2, true},
      {"no save, every bed open in the scene", std::nullopt, 5, false},
      {"no save, beds left to open", std::nullopt, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store still holds the previous case's count, which would turn a "no save" case into a
    // restored one.
    store.DeleteKey(kBedsKey);
    if (c.savedBeds) store.SetInt(kBedsKey, *c.savedBeds);
    Load(EconomySetup().Beds(5, c.sceneOpen));
    EXPECT_EQ(scene->Find("Canvas/NewBedButton")->activeSelf(), c.shown);
  }
}

}  // namespace
}  // namespace economy_testing
