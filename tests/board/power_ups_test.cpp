/*
 * Runs the board's timed power-ups and the drifting balloon through a loaded scene and checks what
 * the player would see. A test loads the scene, starts a power-up through the game handler, a
 * rewarded ad or a tap on the balloon, then plays the clock forward and reads labels, timers and
 * buttons. The double income and balloon mode countdowns share one pattern: a timer field starts
 * at 180, loses one per tick and is back at 180 once the run is over. The Cash put in the store
 * before loading decides whether a tapped balloon grants its surprise at once.
 */
#include <set>

#include <gtest/gtest.h>

#include "core/currency_generator.h"
#include "tests/board/power_ups_fixture.h"

namespace board_testing {
namespace {

class PowerUpsRunTest : public PowerUpsTest {
 protected:
  std::string doubleMoneyText() { return label("Canvas/DoubleMoneyCountdown/Text"); }
  std::string balloonModeText() { return label("Canvas/BalloonCountdown"); }
  bool balloonShown() { return balloon().activeSelf(); }
};

TEST_F(PowerUpsRunTest, CrazyModeStartsThreeCountdownsAtTwoFiftyNineInTheSameSecond) {
  LoadPowerUps();
  game().CrazyMode();
  // The timers start at 180 and tick once right away, so 179 shows as 2 * 60 + 59. Playing 2.5
  // seconds adds two ticks and stops halfway to the next, which gives 177, or 02 : 57.
  EXPECT_EQ(countdownText(), "02 : 59");
  EXPECT_EQ(doubleMoneyText(), "02 : 59");
  EXPECT_EQ(balloonModeText(), "02 : 59");
  EXPECT_TRUE(countdown().activeSelf());
  EXPECT_TRUE(doubleMoneyDisplay().activeSelf());
  EXPECT_TRUE(balloonModeLabel().activeSelf());
  EXPECT_TRUE(game().doubleMoneyEnabled);
  EXPECT_TRUE(game().balloonEnabled);
  EXPECT_FALSE(autoMergeButton().interactable);
  EXPECT_FALSE(doubleMoneyButton().interactable);
  EXPECT_EQ(spawner().index, 0) << "no cat shower: the gifts stay what they were";
  // And they fall together, once a second.
  Play(2.5);
  EXPECT_EQ(countdownText(), "02 : 57");
  EXPECT_EQ(doubleMoneyText(), "02 : 57");
  EXPECT_EQ(balloonModeText(), "02 : 57");
}

TEST_F(PowerUpsRunTest, DoubleIncomeStartedBetweenTwoTicksPaysTwiceForItsRunAndThenEnds) {
  LoadPowerUps();
  scene->FindTemplate("Cats/1")->GetComponent<CurrencyGenerator>()->currencyPerSecond = "5";
  Put("1", 0);
  FillEveryBed();  // with cats that pay nothing, so no gift comes
  // One payment falls in these 1.5 seconds, which puts the start of the run half a second away
  // from the cat's own ticks. Without that gap a payment could share a frame with the run's end,
  // and its doubling would depend on call order.
  Play(1.5);
  ASSERT_EQ(game().totalCurrency, 5);
  game().StartDoubleMoney();
  const double started = scene->clock().time();
  // Every tick of the run pays 10; the run's own ticks and the cat's are half a second apart.
  std::vector<core::Amount> paid;
  core::Amount last = game().totalCurrency;
  // The condition also does the recording: it compares the balance each time it is asked and notes
  // a change as one payment. The cap of 190 seconds lies above the longest run accepted below.
  ASSERT_TRUE(PlayUntil(
      [&] {
        if (game().totalCurrency != last) paid.push_back(game().totalCurrency - last);
        last = game().totalCurrency;
        return !game().doubleMoneyEnabled;
      },
      190));
  // Each tick is due a second after the frame that ran the last one.
  const double run = scene->clock().time() - started;
  // Up to one frame is lost on each tick, so 180 ticks at 60 frames a second can add 180 / 60 = 3
  // seconds. The upper bound is that plus 0.1 of slack.
  EXPECT_GE(run, 180 - 0.1);
  EXPECT_LE(run, 183.1);
  // The cat's ticks of the run, every one of them doubled.
  EXPECT_NEAR(static_cast<double>(paid.size()), run, 1);
  EXPECT_EQ(std::count(paid.begin(), paid.end(), core::Amount(10)), static_cast<long>(paid.size()));
  // Idle again: the display hides, the button can be pressed, and ticks pay once.
  EXPECT_FALSE(doubleMoneyDisplay().activeSelf());
  EXPECT_TRUE(doubleMoneyButton().interactable);
  EXPECT_EQ(game().doubleMoneyTimer, 180);
  const core::Amount before = game().totalCurrency;
  Play(1);
  EXPECT_EQ(game().totalCurrency - before, 5);
}

TEST_F(PowerUpsRunTest, ItsVideoStartsDoubleIncomeAndClosesItsPopUp) {
  LoadPowerUps();
  navigation().DoubleMoneyPopUp();
  ASSERT_TRUE(object("Canvas/Popups/DoubleMoneyPopUp").activeSelf());
  game().PlayRewardedAd(4);  // below 600 Cash: granted at once
  EXPECT_FALSE(object("Canvas/Popups/DoubleMoneyPopUp").activeSelf());
  EXPECT_FALSE(navigation().uiEnabled);
  EXPECT_TRUE(game().doubleMoneyEnabled);
  EXPECT_EQ(doubleMoneyText(), "02 : 59");
  EXPECT_EQ(store.GetInt("AdsWatched"), 1);
}

TEST_F(PowerUpsRunTest, AStartDuringARunGivesAFreshThreeMinutesWithOneTickASecond) {
  struct Case {
    const char* what;
    void (GameHandler::*start)();
    std::int32_t GameHandler::*timer;
    bool GameHandler::*enabled;
  } cases[] = {
      {"double income", &GameHandler::StartDoubleMoney, &GameHandler::doubleMoneyTimer,
       &GameHandler::doubleMoneyEnabled},
      {"balloon mode", &GameHandler::StartTimer, &GameHandler::balloonTimer, &GameHandler::balloonEnabled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadPowerUps();
    (game().*c.start)();
    Play(10.5);
    // Eleven ticks: one at the start and ten in the 10.5 seconds, 180 - 11 = 169.
    ASSERT_EQ(game().*c.timer, 169);
    (game().*c.start)();
    // A restart sets the timer back but does not tick at once, unlike a first start. The running
    // chain goes on about half a second later, so five seconds lead to 175; a second chain would
    // leave about 170.
    EXPECT_EQ(game().*c.timer, 180);
    const double restarted = scene->clock().time();
    Play(5);
    // Two chains would take two seconds off each second.
    EXPECT_EQ(game().*c.timer, 175);
    ASSERT_TRUE(PlayUntil([&] { return !(game().*c.enabled); }, 190));
    EXPECT_NEAR(scene->clock().time() - restarted, 181, 1.5);
    // A chain left over from the first start would show here by moving the timer away from 180.
    Play(3);
    EXPECT_FALSE(game().*c.enabled) << "and it stays ended";
    EXPECT_EQ(game().*c.timer, 180);
  }
}

TEST_F(PowerUpsRunTest, TheBalloonModeCountdownShowsOnlyWhileTheModeRuns) {
  LoadPowerUps();
  EXPECT_FALSE(balloonModeLabel().activeSelf());
  game().StartTimer();
  EXPECT_TRUE(balloonModeLabel().activeSelf());
  // The chain counts down from whatever the field holds, so writing 2 brings the end within 3.1
  // seconds instead of three minutes.
  game().balloonTimer = 2;
  Play(3.1);
  EXPECT_FALSE(balloonModeLabel().activeSelf());
  EXPECT_FALSE(game().balloonEnabled);
}

// The balloon clock: only undisturbed seconds count.
TEST_F(PowerUpsRunTest, AnOpenWindowDelaysTheBalloonByTheTimeItWasOpen) {
  struct Case {
    const char* what;
    const char* window;  // shown from second 5 to second 65
    // Expected second of the first showing: the interval of 20 plus the time the window was open,
    // 20 + (65 - 5) = 80.
    double shownAt;
  } cases[] = {
      {"undisturbed", nullptr, 20},
      {"the spin wheel open for 60 s", "Canvas/FortuneWindow", 80},
      {"the withdrawal pages open for 60 s", "Canvas/WithdrawalWindow", 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadPowerUps({.balloonSpawnInterval = 20});
    engine::GameObject* window = c.window ? &object(c.window) : nullptr;
    double shownAt = -1;
    // Ninety seconds at 60 frames a second, past the latest accepted time of 81.5. If the balloon
    // stays hidden, shownAt remains -1 and fails the lower bound.
    for (int frame = 0; frame < 90 * 60 && shownAt < 0; ++frame) {
      const double now = scene->clock().time();
      if (window) window->SetActive(now >= 5 && now < 65);
      Frames(1);
      if (balloonShown()) shownAt = scene->clock().time();
    }
    // Each delayed call of the clock is due a second after the frame that ran the last one.
    EXPECT_GE(shownAt, c.shownAt - 0.1);
    EXPECT_LE(shownAt, c.shownAt + 1.5);
    EXPECT_EQ(game().balloonSpawnInterval, 20) << "the clock starts over";
    EXPECT_EQ(balloon().GetComponent<engine::Animator>()->currentState(), "BalloonAnimation");
  }
}

TEST_F(PowerUpsRunTest, ABalloonDueUnderAPopUpWaitsForItToClose) {
  LoadPowerUps({.balloonSpawnInterval = 10});
  // The interval field is itself the countdown. At 0 the balloon is due but not shown yet, and the
  // pop-up has to open in that gap.
  ASSERT_TRUE(PlayUntil([&] { return game().balloonSpawnInterval == 0; }, 12));
  navigation().DoubleMoneyPopUp();
  for (int i = 0; i < 30; ++i) {
    Play(1);
    EXPECT_FALSE(balloonShown());
  }
  EXPECT_EQ(scene->clock().timeScale(), 0) << "the open pop-up paused the game";
  navigation().CloseDoubleMoneyPopUp();
  EXPECT_TRUE(PlayUntil([&] { return balloonShown(); }, 1.05)) << "it shows at the next tick";
}

TEST_F(PowerUpsRunTest, TheBalloonCrossesTheBoardWhereItsColliderIsAndHidesAtTheEnd) {
  LoadPowerUps({.balloonSpawnInterval = 30});
  ASSERT_TRUE(PlayUntil([&] { return balloonShown(); }, 32));
  const double shown = scene->clock().time();
  Play(kFlightSeconds / 2);
  const engine::Vec3 middle = balloon().WorldPosition();
  EXPECT_NEAR(middle.x, (kFlightFrom.x + kFlightTo.x) / 2, 20);
  EXPECT_NEAR(middle.y, kFlightFrom.y, 61) << "within its sway";
  // The lookup goes by colliders, so the collider has to travel with the balloon. The balloon must
  // also be the first hit, ahead of whatever lies under it on the board.
  const auto hits = engine::Physics2D::OverlapPointAll(scene->root(), middle.xy());
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front()->gameObject(), &balloon());
  EXPECT_TRUE(PlayUntil([&] { return !balloonShown(); }, kFlightSeconds));
  EXPECT_NEAR(scene->clock().time() - shown, kFlightSeconds, 0.1);
}

// What each draw of the surprise applies, seen right after the touch.
struct Surprise {
  const char* announcement;
  bool autoMerge, doubleIncome, balloonMode, shower, prize;
};
// Indexed by the number drawn, so the order must match the game's: 0 and 1 give the boost, 2 and 3
// crazy mode, 4 the cat shower and 5 the prize.
const Surprise kSurprises[6] = {
    {"Boost", true, false, true, true, false},      {"Boost", true, false, true, true, false},
    {"CrazyMode", true, true, true, false, false},  {"CrazyMode", true, true, true, false, false},
    {"CatShower", false, false, true, true, false}, {"Prize", false, false, false, false, true},
};

TEST_F(PowerUpsRunTest, ABalloonTouchedBelow600CashGrantsItsSurpriseAtOnce) {
  std::set<std::int32_t> seen;
  // Seeds are tried until all six outcomes have appeared, 79 at the most. The store is emptied and
  // refilled before each load, so the ad count checked below starts from nothing in every round.
  for (std::uint64_t seed = 1; seed < 80 && seen.size() < 6; ++seed) {
    store = {};
    store.SetInt("HighestLevel", 3);  // the cat shower drops level 3 (position 2)
    store.SetFloat("Cash", 599.99f);
    services.random.Seed(seed);
    LoadPowerUps({.balloonSpawnInterval = 1});
    ASSERT_TRUE(PlayUntil([&] { return balloonShown(); }, 3));
    const int sounds = plays("balloon");
    Tap(balloon().WorldPosition().xy());

    const std::int32_t drawn = navigation().rand;
    SCOPED_TRACE(::testing::Message() << "seed " << seed << ", surprise " << drawn);
    ASSERT_TRUE(drawn >= 0 && drawn < 6);
    seen.insert(drawn);
    const Surprise& s = kSurprises[drawn];
    EXPECT_EQ(plays("balloon") - sounds, 1);
    EXPECT_EQ(game().videoRewardId, 8);
    EXPECT_EQ(store.GetInt("AdsWatched"), 1) << "granted without a video";
    EXPECT_EQ(game().surprisesApplied, 1);
    EXPECT_FALSE(balloonShown());
    EXPECT_NE(scene->Find("Poof"), nullptr) << "a poof where it was";
    EXPECT_TRUE(object("Canvas/Popups/PowerUpParent").activeSelf());
    EXPECT_TRUE(object(std::string("Canvas/Popups/PowerUpParent/") + s.announcement).activeSelf());
    // A started timer has ticked at once and stands below 180; an untouched one still reads 180.
    EXPECT_EQ(game().autoMergeTimer < 180, s.autoMerge);
    EXPECT_EQ(game().doubleMoneyEnabled, s.doubleIncome);
    EXPECT_EQ(game().balloonEnabled, s.balloonMode);
    EXPECT_EQ(spawner().index, s.shower ? 2 : 0);
    EXPECT_EQ(!game().reward.empty(), s.prize);
    if (drawn == 4)
      EXPECT_EQ(object("Canvas/Popups/PowerUpParent/CatShower/Cat").GetComponent<engine::Image>()->sprite,
                "cat_3");
    // The amount is the text before the first space. Testing for "1 " with its space keeps an
    // amount such as 10 plural.
    if (s.prize)
      // The prize drawn, as the game's own collectibles ("1 AirPods piece" reads "1 Earbud piece").
      EXPECT_EQ(label("Canvas/Popups/PowerUpParent/Prize/Text"),
                "You have received " + std::string(game().reward.substr(0, game().reward.find(' '))) +
                    (game().reward.find("iPhone") != std::string::npos ? " Phone piece" : " Earbud piece") +
                    (game().reward.starts_with("1 ") ? "" : "s"));
  }
  EXPECT_EQ(seen.size(), 6u) << "every surprise was drawn";
}

TEST_F(PowerUpsRunTest, ABalloonTouchedWithoutAVideoAvailableGrantsNothing) {
  // At 600 a video is needed, while 599.99 in the test above is still granted at once. The balloon
  // is used up all the same: it sounds and hides, but neither a surprise nor an ad is counted.
  store.SetFloat("Cash", 600);
  LoadPowerUps({.balloonSpawnInterval = 1});
  ASSERT_TRUE(PlayUntil([&] { return balloonShown(); }, 3));
  Tap(balloon().WorldPosition().xy());
  EXPECT_EQ(plays("balloon"), 1);
  EXPECT_FALSE(balloonShown());
  EXPECT_EQ(game().surprisesApplied, 0);
  EXPECT_FALSE(object("Canvas/Popups/PowerUpParent").activeSelf());
  EXPECT_EQ(store.GetInt("AdsWatched"), 0);
  ASSERT_FALSE(navigation().notices().empty());
  EXPECT_EQ(navigation().notices().back(), "No Ads Available");
}

}  // namespace
}  // namespace board_testing
