// The withdrawal cards' pipeline as a table: every stage from the stored values alone, the
// stage target written the first time a stage is reached, and what each stage draws.
#include "cashout/card_pipeline.h"

#include <climits>

#include <gtest/gtest.h>

namespace {

using cashout::CardFacts;
using cashout::CardGoal;
using cashout::CardPlan;
using cashout::CardStage;
using core::Duration;
using core::ParseDuration;

const cashout::StatusTexts kTexts{"saving", "first wait", "second wait"};
// The second number is what the earlier goals have used up. Card 1 counts cash minus 100 towards
// 200, so it needs 300 in all: 150.25 shows as 50.25/200, and 350 reaches the goal.
constexpr CardGoal kFirst{100, 0}, kSecond{200, 100};

// Targets left out are zero, which stands for a stage not reached yet. The default countdowns have
// almost a day left, so a case that names none cannot get past a wait. The strings must parse,
// because the results are dereferenced unchecked.
CardFacts Facts(float cash, std::size_t account, std::int32_t ads, std::array<std::int32_t, 5> targets,
                const char* countdown1 = "23:59:59", const char* countdown2 = "23:59:59") {
  CardFacts f;
  f.cash = cash;
  f.accountChars = account;
  f.adsWatched = ads;
  f.targets = targets;
  f.countdown1 = *ParseDuration(countdown1);
  f.countdown2 = *ParseDuration(countdown2);
  return f;
}

TEST(CardPipeline, EveryStageFollowsFromTheStoredValues) {
  // An empty optional has two meanings here. For barMax and barValue it means the value is not
  // checked; for the other optional fields it demands that the plan leaves that part of the card
  // alone.
  struct Case {
    const char* name;
    std::size_t index;
    CardFacts facts;
    CardStage stage;
    // Pairs of an index into the stored targets and the value to write there; empty when the stage
    // already has its target.
    std::vector<std::pair<std::size_t, std::int32_t>> newTargets;
    std::optional<std::string> status, current;
    std::optional<float> barMax, barValue, vertical;
    std::optional<bool> barShown, orderLook;
  };
  using T = std::pair<std::size_t, std::int32_t>;
  const std::string kBind = cashout::kBindPrompt;
  // The rows from activation on follow one order, each passing its targets to the next. A new
  // target is the ads watched on entering the stage plus that stage's count, not the old target
  // plus the count: 5+30=35, 35+48=83, then 90+80=170 rather than 163, 170+48=218 and 218+40=258.
  // A wait ends only when its ads are done and its countdown has run out. The waits show the real
  // count, as in 90/83, but a completed card stops at 258/258. Cash of exactly 100 still leaves
  // card 1 hidden.
  const Case cases[] = {
      // Card 1 waits for card 0's goal: nothing but hiding its line and bar.
      {"hidden", 1, Facts(100, 10, 0, {}), CardStage::Hidden, {}, {}, {}, {}, {}, {}, false, {}},
      {"saving",
       0,
       Facts(40.5f, 0, 0, {}),
       CardStage::Saving,
       {},
       "saving",
       "40.5/100",
       100,
       40.5f,
       {},
       true,
       false},
      {"saving, a later card counts beyond the earlier goals",
       1,
       Facts(150.25f, 10, 0, {}),
       CardStage::Saving,
       {},
       "saving",
       "50.25/200",
       200,
       50.25f,
       {},
       true,
       false},
      {"goal reached, no account",
       0,
       Facts(120, 0, 5, {}),
       CardStage::BindPrompt,
       {},
       kBind,
       "100/100",
       100,
       100,
       {},
       {},
       {}},
      {"activation starts: 30 ads from now",
       0,
       Facts(120, 10, 5, {}),
       CardStage::Activation,
       {T{0, 35}},
       cashout::ActivationText(30),
       "5/35",
       35,
       5,
       15,
       true,
       true},
      {"activation under way",
       0,
       Facts(120, 10, 20, {35}),
       CardStage::Activation,
       {},
       cashout::ActivationText(15),
       "20/35",
       35,
       20,
       15,
       true,
       true},
      {"first wait starts: 48 ads",
       0,
       Facts(120, 10, 35, {35}),
       CardStage::FirstWait,
       {T{1, 83}},
       "first wait",
       "35/83",
       83,
       35,
       30,
       false,
       true},
      {"first wait: ads done, countdown left",
       0,
       Facts(120, 10, 90, {35, 83}, "00:10:00"),
       CardStage::FirstWait,
       {},
       "first wait",
       "90/83",
       83,
       90,
       30,
       false,
       true},
      {"second activation starts: 80 ads",
       0,
       Facts(120, 10, 90, {35, 83}, "-00:20:00"),
       CardStage::SecondActivation,
       {T{2, 170}},
       cashout::ActivationText(80),
       "90/170",
       170,
       90,
       60,
       true,
       true},
      {"second wait starts: 48 ads",
       0,
       Facts(120, 10, 170, {35, 83, 170}, "-01:00:00"),
       CardStage::SecondWait,
       {T{3, 218}},
       "second wait",
       "170/218",
       218,
       170,
       75,
       false,
       true},
      {"delivery starts: 40 ads",
       0,
       Facts(120, 10, 218, {35, 83, 170, 218}, "-01:00:00", "00:00:00"),
       CardStage::Delivery,
       {T{4, 258}},
       cashout::DeliveryText(40),
       "218/258",
       258,
       218,
       100,
       true,
       true},
      {"completed",
       0,
       Facts(120, 10, 300, {35, 83, 170, 218, 258}, "-01:00:00", "-02:00:00"),
       CardStage::Completed,
       {},
       {},
       "258/258",
       258,
       258,
       {},
       {},
       {}},
      // A count at its limit reaches every target at once instead of wrapping round.
      {"ads at the limit",
       0,
       Facts(120, 10, INT32_MAX, {}, "-00:00:01", "-00:00:01"),
       CardStage::Completed,
       {T{0, INT32_MAX}, T{1, INT32_MAX}, T{2, INT32_MAX}, T{3, INT32_MAX}, T{4, INT32_MAX}},
       {},
       std::to_string(INT32_MAX) + "/" + std::to_string(INT32_MAX),
       {},
       {},
       {},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only indexes 0 and 1 are handled: card 0 has no earlier goal, and any other index is planned
    // as the second card behind the first.
    const CardPlan plan =
        cashout::PlanCard(c.index, c.index ? kSecond : kFirst, c.index ? &kFirst : nullptr, c.facts, kTexts);
    EXPECT_EQ(plan.stage, c.stage);
    EXPECT_EQ(plan.newTargets, c.newTargets);
    EXPECT_EQ(plan.status, c.status);
    EXPECT_EQ(plan.current, c.current);
    if (c.barMax) EXPECT_EQ(plan.barMax, c.barMax);
    if (c.barValue) EXPECT_EQ(plan.barValue, c.barValue);
    // Compared even when the case gives no value, so a plan that touches one of these without need
    // fails.
    EXPECT_EQ(plan.vBarValue, c.vertical);
    EXPECT_EQ(plan.barShown, c.barShown);
    EXPECT_EQ(plan.orderLook, c.orderLook);
  }
}

TEST(CardPipeline, NearlyTenCashShowsTenOfTenWhileTheBarHasTheUnroundedBalance) {
  // The stage is decided on the unrounded 9.996, which is below 10, so the card keeps saving
  // although its label already reads as full.
  const CardPlan plan = cashout::PlanCard(0, {10, 0}, nullptr, Facts(9.996f, 0, 0, {}), kTexts);
  EXPECT_EQ(plan.stage, CardStage::Saving);
  EXPECT_EQ(plan.current, "10/10");
  EXPECT_EQ(plan.barValue, 9.996f);
  EXPECT_EQ(plan.statusShown, true);
}

TEST(CardPipeline, TheBindPromptShowsOnTheFirstCardOnlyWhileNoAccountIsBound) {
  // A balance of 350 is past both goals (350-100=250 against 200), so the missing account is all
  // that holds either card back.
  const CardPlan first = cashout::PlanCard(0, kFirst, nullptr, Facts(350, 0, 0, {}), kTexts);
  EXPECT_EQ(first.stage, CardStage::BindPrompt);
  EXPECT_EQ(first.status, cashout::kBindPrompt);
  EXPECT_EQ(first.current, "100/100");
  // This tests the optional itself: it must be empty, meaning no change. The second card below
  // must instead hold an explicit false, which hides its line.
  EXPECT_FALSE(first.statusShown) << "left as it was: shown by the saving stage";

  const CardPlan second = cashout::PlanCard(1, kSecond, &kFirst, Facts(350, 0, 0, {}), kTexts);
  EXPECT_EQ(second.stage, CardStage::BindPrompt);
  EXPECT_EQ(second.statusShown, false);
  EXPECT_EQ(second.barShown, false);
}

TEST(CardPipeline, LaterCardsStayQuietWhileTheAccountIsShortButTheirOrdersRun) {
  // An account of two or three characters lets orders start; only the first card says so.
  for (std::size_t chars : {2u, 3u}) {
    // The order still gets its target, 7+30=37, although nothing of it is drawn.
    const CardPlan plan = cashout::PlanCard(1, kSecond, &kFirst, Facts(350, chars, 7, {}), kTexts);
    EXPECT_EQ(plan.stage, CardStage::Activation);
    EXPECT_EQ(plan.newTargets, (std::vector<std::pair<std::size_t, std::int32_t>>{{0, 37}}));
    EXPECT_EQ(plan.statusShown, false);
    EXPECT_EQ(plan.barShown, false);
  }
  // Four characters are enough for a later card to show its bar, which puts the limit between
  // three and four.
  EXPECT_EQ(cashout::PlanCard(1, kSecond, &kFirst, Facts(350, 4, 7, {}), kTexts).barShown, true);
}

TEST(CardPipeline, BindingWithTwelveAdsWatchedAsksForThirtyMore) {
  const CardPlan plan = cashout::PlanCard(0, kFirst, nullptr, Facts(150, 6, 12, {}), kTexts);
  EXPECT_EQ(plan.stage, CardStage::Activation);
  EXPECT_EQ(plan.newTargets, (std::vector<std::pair<std::size_t, std::int32_t>>{{0, 42}}));
  EXPECT_EQ(plan.status, "Collect <color=orange>30</color> more ad rewards to unlock the next step");
  EXPECT_EQ(plan.current, "12/42");
}

TEST(CardPipeline, ACountdownAtExactlyZeroHasRunOut) {
  struct Case {
    const char* countdown;
    CardStage stage;
  };
  // With 90 ads against a target of 83 the ad condition is met in every case, so the countdown
  // alone decides the stage.
  for (const Case& c : {Case{"00:00:01", CardStage::FirstWait}, Case{"00:00:00", CardStage::SecondActivation},
                        Case{"-00:00:01", CardStage::SecondActivation}}) {
    SCOPED_TRACE(c.countdown);
    EXPECT_EQ(cashout::PlanCard(0, kFirst, nullptr, Facts(150, 6, 90, {35, 83}, c.countdown), kTexts).stage,
              c.stage);
  }
  // The second wait the same way.
  EXPECT_EQ(cashout::PlanCard(0, kFirst, nullptr,
                              Facts(150, 6, 300, {35, 83, 170, 218}, "-1.00:00:00", "00:00:00"), kTexts)
                .stage,
            CardStage::Delivery);
}

TEST(CardPipeline, TheTimelineShowsTheLabelOfEachStageAndItsCountdown) {
  // The label indexes run against time: 2 is the first wait, 1 the second activation and 0 the
  // second wait, the same order as the timeline's children in the fixture's scene. Here 40 of 83
  // ads are watched, so the first wait is on.
  const CardPlan first =
      cashout::PlanCard(0, kFirst, nullptr, Facts(150, 6, 40, {35, 83}, "23:29:59"), kTexts);
  EXPECT_EQ(first.labelEnabled[2], true);
  EXPECT_EQ(first.countdown1Enabled, true);
  EXPECT_EQ(first.countdown1Text, "23:29:59");

  // Ads and countdown are both done, so the first wait's label and countdown must be switched off
  // explicitly as the next label comes on.
  const CardPlan second =
      cashout::PlanCard(0, kFirst, nullptr, Facts(150, 6, 90, {35, 83}, "-00:20:00"), kTexts);
  EXPECT_EQ(second.labelEnabled[2], false);
  EXPECT_EQ(second.countdown1Enabled, false);
  EXPECT_EQ(second.labelEnabled[1], true);

  // The part before the dot counts days: the first countdown ended a day ago and the second has
  // one day and two hours left. The 171 ads are past the target of 170, which puts the card in the
  // second wait.
  const CardPlan wait = cashout::PlanCard(
      0, kFirst, nullptr, Facts(150, 6, 171, {35, 83, 170}, "-1.00:00:00", "1.02:00:00"), kTexts);
  EXPECT_EQ(wait.labelEnabled[0], true);
  EXPECT_EQ(wait.countdown2Text, "1.02:00:00");

  // 300 ads against 218 and a second countdown five seconds past its end start the delivery, which
  // clears the second wait's label and countdown.
  const CardPlan delivery = cashout::PlanCard(
      0, kFirst, nullptr, Facts(150, 6, 300, {35, 83, 170, 218}, "-1.00:00:00", "-00:00:05"), kTexts);
  EXPECT_EQ(delivery.labelEnabled[0], false);
  EXPECT_EQ(delivery.countdown2Enabled, false);
}

}  // namespace
