/*
 * Checks what a cat pays and shows at its ticks: one amount a second counted from its own start, a
 * short scale pop, and a floating indicator that depends on double income. The tests place or buy
 * cats through the fixture, step the scene frame by frame and watch the shared balance from
 * outside. Record turns changes of that balance into timed payments, which are then compared by
 * amount and by time. Seconds add up across the calls of a test, so changing one duration shifts
 * which ticks the later calls see.
 */
#include "core/currency_generator.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/core/economy_fixture.h"

namespace economy_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Payment {
  // The amount is the change over one whole frame, so cats that pay in the same frame make a
  // single entry with their sum.
  double at;  // game time of the frame it arrived in
  core::Amount amount;
};

class IncomeTest : public EconomyTest {
 protected:
  // Plays on and notes every change of the balance.
  std::vector<Payment> Record(double seconds) {
    std::vector<Payment> out;
    // Rounded, because a quotient that lands just under a whole number would lose a frame if
    // truncated: 3.2 s in frames of 1/60 is 192.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      const core::Amount before = game().totalCurrency;
      Frames(1);
      if (game().totalCurrency != before)
        out.push_back({scene->clock().time(), game().totalCurrency - before});
    }
    return out;
  }
  static std::vector<core::Amount> Amounts(const std::vector<Payment>& payments) {
    std::vector<core::Amount> out;
    for (const auto& p : payments) out.push_back(p.amount);
    return out;
  }
  engine::GameObject& indicator(engine::GameObject& cat, std::size_t i) {
    // The indicators hang under the cat's first child: index 1 is the normal one, index 2 the
    // doubled one.
    return *cat.GetChild(0)->GetChild(i);
  }
  engine::Animator& animator(engine::GameObject& cat, std::size_t i) {
    return *indicator(cat, i).GetComponent<engine::Animator>();
  }
};

// One frame of slack either way: the frames' times are sums of 1/60.
constexpr double kSlack = 1.5 / 60;

TEST_F(IncomeTest, CatPaysASecondAfterItStartsThenEverySecond) {
  Load();
  game().BuyCatWithAd(0);  // starts in the next frame
  const double started = scene->clock().time() + kFrame;
  const auto payments = Record(3.2);
  EXPECT_THAT(Amounts(payments), ElementsAre(4, 4, 4));
  for (std::size_t i = 0; i < payments.size(); ++i)
    EXPECT_NEAR(payments[i].at, started + 1.0 + static_cast<double>(i), kSlack) << i;
  EXPECT_EQ(balanceLabel(), "12");
}

TEST_F(IncomeTest, EveryTickPopsTheCatAndSettlesAtItsScaleOnZeroDepth) {
  Load(EconomySetup().Placed({"1"}));
  engine::GameObject& cat = *catOn(0);
  ASSERT_EQ(cat.localScale, (engine::Vec3{60, 60, 1}));
  Play(0.9);
  EXPECT_EQ(cat.localScale, (engine::Vec3{60, 60, 1})) << "no pop before the first tick";

  engine::Vec3 peak = cat.localScale;
  double peakAt = 0, payAt = 0, settledAt = 0;
  // These 36 frames run from 0.9 s to 1.5 s, so the tick near 1.0, the peak near 1.2 and the
  // return near 1.3 fall inside, and the tick at 2.0 does not.
  for (int i = 0; i < 36; ++i) {
    const core::Amount before = game().totalCurrency;
    Frames(1);
    const double now = scene->clock().time();
    if (game().totalCurrency != before) payAt = now;
    // Strictly greater, so peakAt keeps the first frame at the peak even if the scale stays there.
    if (cat.localScale.x > peak.x) {
      peak = cat.localScale;
      peakAt = now;
    }
    if (peakAt > 0 && settledAt == 0 && cat.localScale.x == 60) settledAt = now;
  }
  ASSERT_GT(payAt, 0);
  // The peak is 60 * 1.05 = 63, and the pop leaves the depth at 0 where it began at 1.
  EXPECT_EQ(peak, (engine::Vec3{63, 63, 0}));
  EXPECT_NEAR(peakAt - payAt, 0.2, kSlack);
  EXPECT_NEAR(settledAt - peakAt, 0.1, kSlack);
  EXPECT_EQ(cat.localScale, (engine::Vec3{60, 60, 0}));

  // The next pop starts from where the last one settled.
  Play(1);
  EXPECT_EQ(cat.localScale, (engine::Vec3{60, 60, 0}));
}

TEST_F(IncomeTest, ALongFrameOverTheNextTickMidPopStillSettlesAtTheCatsScale) {
  Load(EconomySetup().Placed({"1"}));
  engine::GameObject& cat = *catOn(0);
  while (game().totalCurrency == 0) Frames(1);
  ASSERT_GT(cat.localScale.x, 60);
  scene->Step(1.0);  // the next tick fires while the first pop has barely begun
  ASSERT_EQ(game().totalCurrency, 8);
  Play(0.5);
  EXPECT_EQ(cat.localScale, (engine::Vec3{60, 60, 0}));
  Play(1);
  EXPECT_EQ(cat.localScale, (engine::Vec3{60, 60, 0})) << "and pops from there next time";
}

TEST_F(IncomeTest, TickShowsAndPlaysTheNormalIndicator) {
  Load(EconomySetup().Placed({"1"}));
  engine::GameObject& cat = *catOn(0);
  // Switched on by hand first, so the tick has to turn the wrong indicator off as well as the
  // right one on.
  indicator(cat, 2).SetActive(true);
  Play(1.1);
  EXPECT_TRUE(indicator(cat, 1).activeSelf());
  EXPECT_FALSE(indicator(cat, 2).activeSelf());
  EXPECT_EQ(animator(cat, 1).playCount(), 1);
  EXPECT_EQ(animator(cat, 1).currentState(), "FloatingCurrency");
  EXPECT_EQ(animator(cat, 2).playCount(), 0);
  EXPECT_EQ(game().totalCurrency, 4);
}

TEST_F(IncomeTest, DoubleIncomePaysTwiceAndShowsTheDoubledIndicator) {
  Load(EconomySetup().Placed({"1"}));
  engine::GameObject& cat = *catOn(0);
  indicator(cat, 1).SetActive(true);
  game().doubleMoneyEnabled = true;
  EXPECT_THAT(Amounts(Record(1.1)), ElementsAre(8));
  EXPECT_FALSE(indicator(cat, 1).activeSelf());
  EXPECT_TRUE(indicator(cat, 2).activeSelf());
  EXPECT_EQ(animator(cat, 2).playCount(), 1);
  EXPECT_EQ(animator(cat, 1).playCount(), 0);

  game().doubleMoneyEnabled = false;
  EXPECT_THAT(Amounts(Record(1)), ElementsAre(4));
  EXPECT_TRUE(indicator(cat, 1).activeSelf());
  EXPECT_FALSE(indicator(cat, 2).activeSelf());
}

TEST_F(IncomeTest, ZeroIncomeStillPopsAndPlays) {
  Load(EconomySetup().Placed({"3"}));
  engine::GameObject& cat = *catOn(0);
  float peak = 0;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    peak = std::max(peak, cat.localScale.x);
  }
  EXPECT_EQ(peak, 63);
  EXPECT_EQ(animator(cat, 1).playCount(), 1);
  EXPECT_EQ(game().totalCurrency, 0);
}

TEST_F(IncomeTest, ACatBoughtHalfASecondLaterTicksHalfASecondOutOfStep) {
  Load();
  game().BuyCatWithAd(0);  // pays 4
  Play(0.5);
  game().BuyCatWithAd(1);  // pays 13
  const auto payments = Record(3.2);
  // Counted from the first purchase, the first cat pays near 1, 2 and 3 s, the second near 1.5,
  // 2.5 and 3.5 s, and the recording spans 0.5 to 3.7 s.
  ASSERT_THAT(Amounts(payments), ElementsAre(4, 13, 4, 13, 4, 13));
  for (std::size_t i = 1; i < payments.size(); ++i)
    EXPECT_NEAR(payments[i].at - payments[i - 1].at, 0.5, kSlack);
}

TEST_F(IncomeTest, DestroyedCatPaysNoMore) {
  Load(EconomySetup().Placed({"1", "2"}));
  Play(1.1);
  EXPECT_EQ(game().totalCurrency, 17);
  scene->Destroy(*catOn(0));
  EXPECT_THAT(Amounts(Record(2)), ElementsAre(13, 13));

  // Destroyed while it pops: its pop ends with it.
  Play(0.85);
  // The clock is now near 4.05 s, just after the tick at 4, so the cat is caught in mid-pop.
  Frames(6);
  ASSERT_NE(catOn(1)->localScale.x, 60);
  scene->Destroy(*catOn(1));
  EXPECT_THAT(Record(2), IsEmpty());
}

TEST_F(IncomeTest, TemplatesNeverTick) {
  Load();
  Play(3);
  EXPECT_EQ(game().totalCurrency, 0);
  EXPECT_EQ(catTemplate("1").localScale, (engine::Vec3{60, 60, 1}));
  EXPECT_EQ(catTemplate("1").GetChild(0)->GetChild(1)->GetComponent<engine::Animator>()->playCount(), 0);
}

}  // namespace
}  // namespace economy_testing
