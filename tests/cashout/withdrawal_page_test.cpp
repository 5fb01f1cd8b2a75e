// The withdrawal page in a scene: what a refresh draws and writes, the countdowns of the shown
// page, refreshes while it is hidden, and the amounts and crazy-cash pages.
#include <gtest/gtest.h>

#include "cashout/craz_cash_page.h"
#include "cashout/withdrawal_page.h"
#include "core/watched_ads.h"
#include "tests/cashout/cashout_fixture.h"

namespace {

using cashout_testing::CashoutTest;
using cashout_testing::SceneShape;

class WithdrawalPage2Test : public CashoutTest {};

TEST_F(WithdrawalPage2Test, ARefreshDrawsEachCardsStageAndWritesItsTargetOnce) {
  Load();
  store.SetFloat("Cash", 150);
  store.SetString("Account", "abcdef");
  store.SetInt("AdsWatched", 12);
  // Showing the page refreshes it. The target is the ads watched so far plus 30, 12 + 30 = 42, and
  // it is stored so that later refreshes read it instead of working it out again.
  ShowWithdraw();
  // Card 0 is past its goal with an account: its order starts 30 ads from now.
  EXPECT_EQ(store.GetInt("Status2Ads0"), 42);
  EXPECT_EQ(card(0).remaining->text,
            "Collect <color=orange>30</color> more ad rewards to unlock the next step");
  EXPECT_EQ(card(0).current->text, "12/42");
  EXPECT_EQ(card(0).slider->maxValue, 42);
  EXPECT_EQ(card(0).slider->value(), 12);
  EXPECT_EQ(card(0).cardImg->sprite, "order");
  EXPECT_EQ(card(0).cardImg->gameObject()->size, (engine::Vec2{320, 750}));
  EXPECT_TRUE(card(0).vSlider->gameObject()->activeSelf());
  EXPECT_EQ(card(0).vSlider->value(), 15);
  // Card 1 saves toward 200 beyond the first 100; card 2 waits for card 1.
  EXPECT_EQ(card(1).remaining->text, "saving");
  EXPECT_TRUE(card(1).remaining->gameObject()->activeSelf());
  // Goals add up from card to card: 150 Cash less the 100 of card 0 leaves 50 toward this card's
  // 200, which is reached at 300 Cash.
  EXPECT_EQ(card(1).current->text, "50/200");
  EXPECT_EQ(card(1).slider->value(), 50);
  EXPECT_EQ(card(1).cardImg->gameObject()->size.y, 400);
  EXPECT_FALSE(card(1).vSlider->gameObject()->activeSelf());
  EXPECT_FALSE(card(2).remaining->gameObject()->activeSelf());
  EXPECT_FALSE(card(2).slider->gameObject()->activeSelf());
  EXPECT_EQ(store.GetInt("Status2Ads1"), 0);

  // More ads later: the target stays where it was written.
  store.SetInt("AdsWatched", 30);
  // A target worked out afresh here would be 30 + 30 = 60.
  page().Refresh();
  EXPECT_EQ(store.GetInt("Status2Ads0"), 42);
  EXPECT_EQ(card(0).current->text, "30/42");
}

TEST_F(WithdrawalPage2Test, AHiddenPageIsKeptCurrentSoTargetsAreWrittenWhenReached) {
  Load();
  store.SetString("Account", "abcdef");
  store.SetInt("AdsWatched", 7);
  ASSERT_FALSE(page().awoken()) << "the page wakes when first shown";
  // The change of Cash alone refreshes the hidden page: 7 + 30 = 37. Had the target been left
  // until the page opened, it would have started from 50 ads and come to 80.
  SetCash(120);  // a Cash change while the pop-up is closed
  EXPECT_EQ(store.GetInt("Status2Ads0"), 37);
  store.SetInt("AdsWatched", 50);
  ShowWithdraw();
  EXPECT_EQ(store.GetInt("Status2Ads0"), 37) << "not rewritten when the page opens";
  // 50 ads are past 37, so the card moves on and its next target lies 48 further: 50 + 48 = 98.
  EXPECT_EQ(card(0).current->text, "50/98") << "the first wait started now";
}

TEST_F(WithdrawalPage2Test, NoCardsMeansNothingToDraw) {
  SceneShape shape;
  shape.goals.clear();
  Load(shape);
  store.SetFloat("Cash", 500);
  // A leftover target for a card that does not exist. Neither a refresh nor a tick may act on it;
  // the fallback "absent" coming back shows that no countdown was written.
  store.SetInt("Status3Ads0", 5);
  ShowWithdraw();
  page().Refresh();
  page().UpdateEverySecond();
  EXPECT_EQ(store.GetString("Time10", "absent"), "absent");
}

TEST_F(WithdrawalPage2Test, ACardThatJumpsPastTheEarlierGoalKeepsItsStatusLineHidden) {
  Load();
  store.SetString("Account", "abcdef");
  ShowWithdraw();
  // Card 1 still waits for card 0 here, with its line off. 450 is past both 100 and 300, so the
  // card reaches its ad stage without a refresh that saw it saving: the text is written, but the
  // line is not switched on.
  ASSERT_FALSE(card(1).remaining->gameObject()->activeSelf());
  // Cash passes both card 0's and card 1's goals between two refreshes.
  SetCash(450);
  EXPECT_EQ(page().PlanOf(1).stage, cashout::CardStage::Activation);
  EXPECT_EQ(card(1).remaining->text,
            "Collect <color=orange>30</color> more ad rewards to unlock the next step");
  EXPECT_FALSE(card(1).remaining->gameObject()->activeSelf()) << "only the saving stage shows the line";
  EXPECT_EQ(card(1).current->text, "0/30");
}

TEST_F(WithdrawalPage2Test, TheCountdownsTickEverySecondOnlyWhileThePageIsShown) {
  Load();
  store.SetFloat("Cash", 150);
  store.SetString("Account", "abcdef");
  store.SetInt("AdsWatched", 40);
  // 40 ads are past the stored target of 35, which puts card 0 in its first wait; showing the page
  // starts that countdown at 23:59:59.
  store.SetInt("Status2Ads0", 35);
  ShowWithdraw();
  ASSERT_EQ(page().PlanOf(0).stage, cashout::CardStage::FirstWait);
  EXPECT_EQ(countdown(0, 2), "23:59:59");
  Play(3);
  // The key is the countdown's name followed by the card's index: Time1 for card 0.
  EXPECT_EQ(store.GetString("Time10"), "23:59:56");
  EXPECT_EQ(countdown(0, 2), "23:59:56");
  EXPECT_TRUE(labelOn(0, 2));

  Navigation::instance->CloseWithdrawPopUp();
  Play(5);
  EXPECT_EQ(store.GetString("Time10"), "23:59:56") << "a closed page does not count";
  // A granted ad takes 30 minutes off at any time, and the page redraws.
  core::CountWatchedAd(store, 6, [this] { scene->events().Publish(core::WithdrawalsChanged{}); });
  // Just the 30 minutes are gone, not the five seconds played while the page was closed. The label
  // follows because the callback above publishes the change that makes the page redraw.
  EXPECT_EQ(store.GetString("Time10"), "23:29:56");
  EXPECT_EQ(countdown(0, 2), "23:29:56");
}

TEST_F(WithdrawalPage2Test, CountdownsGoBelowZeroKeepTheirDaysAndABadOneStartsAgain) {
  struct Case {
    const char* stored;
    const char* afterTwoSeconds;
  };
  // One second less two is -00:00:01, and a day and one second less two drops the day and reads
  // 23:59:59. Text that is no duration is replaced by a fresh 23:59:59, which two ticks bring to
  // 23:59:57.
  const Case cases[] = {{"00:00:01", "-00:00:01"},
                        {"-00:20:00", "-00:20:02"},
                        {"1.00:00:01", "23:59:59"},
                        {"2.02:00:00", "2.01:59:58"},
                        {"soon", "23:59:57"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Load();
    store.SetFloat("Cash", 150);
    store.SetString("Account", "abcdef");
    store.SetInt("AdsWatched", 40);
    store.SetInt("Status2Ads0", 35);
    // 40 ads lie between the targets 35 and 83, so the card stays in its first wait in every case.
    store.SetInt("Status3Ads0", 83);
    store.SetString("Time10", c.stored);
    ShowWithdraw();
    Play(2);
    EXPECT_EQ(store.GetString("Time10"), c.afterTwoSeconds);
  }
}

TEST_F(WithdrawalPage2Test, TheSecondCountdownRunsAndShowsInItsStage) {
  Load();
  store.SetFloat("Cash", 150);
  store.SetString("Account", "abcdef");
  store.SetInt("AdsWatched", 171);
  for (auto [key, value] : {std::pair{"Status2Ads0", 35}, {"Status3Ads0", 83}, {"Status4Ads0", 170}})
    store.SetInt(key, value);
  // A first countdown below zero has run out. Together with 171 ads, past 170, it takes the card
  // to the second wait, and the refresh writes that stage's target, 171 + 48 = 219.
  store.SetString("Time10", "-01:00:00");
  ShowWithdraw();
  EXPECT_EQ(store.GetInt("Status5Ads0"), 219);
  EXPECT_TRUE(labelOn(0, 0));
  // Straight into the second wait: only its own label is switched on.
  EXPECT_FALSE(labelOn(0, 1));
  EXPECT_FALSE(labelOn(0, 2));
  Play(1);
  EXPECT_EQ(store.GetString("Time20"), "23:59:58");
  EXPECT_EQ(countdown(0, 0), "23:59:58");
  EXPECT_EQ(store.GetString("Time10"), "-01:00:01") << "the first countdown keeps counting below zero";
}

TEST_F(WithdrawalPage2Test, ACompletedCardShowsAFullBarAfterARestart) {
  Load();
  store.SetFloat("Cash", 150);
  store.SetString("Account", "abcdef");
  // 400 ads are past every target stored below and both countdowns have run out, so the first
  // refresh finds the card completed from the store alone. The text shows the last target,
  // 258/258, not the 400 ads.
  store.SetInt("AdsWatched", 400);
  for (auto [key, value] : {std::pair{"Status2Ads0", 35},
                            {"Status3Ads0", 83},
                            {"Status4Ads0", 170},
                            {"Status5Ads0", 218},
                            {"Status6Ads0", 258}})
    store.SetInt(key, value);
  store.SetString("Time10", "-01:00:00");
  store.SetString("Time20", "-01:00:00");
  ASSERT_EQ(card(0).slider->maxValue, 1) << "the scene's own maximum";
  ShowWithdraw();
  EXPECT_EQ(page().PlanOf(0).stage, cashout::CardStage::Completed);
  EXPECT_EQ(card(0).current->text, "258/258");
  EXPECT_EQ(card(0).slider->maxValue, 258);
  EXPECT_EQ(card(0).slider->value(), 258);
  EXPECT_FALSE(card(0).remaining->gameObject()->activeSelf());
}

TEST_F(WithdrawalPage2Test, GettimeReadsAnAbsentCountdownAsAFreshOne) {
  Load();
  // Nothing is stored under Time14, so the full 23:59:59 comes back; the value stored below under
  // Time24 keeps its day.
  EXPECT_EQ(core::DurationText(page().Gettime("Time1", 4)), "23:59:59");
  store.SetString("Time24", "1.02:00:00");
  EXPECT_EQ(core::DurationText(page().Gettime("Time2", 4)), "1.02:00:00");
}

TEST_F(CashoutTest, AnAmountButtonShowsTheProgressTowardItsAmount) {
  Load();
  store.SetFloat("Cash", 123.456f);
  ShowWithdraw();
  Frames(1);  // the page's Start binds the buttons
  ASSERT_TRUE(find("Canvas/Withdraw/Amounts/Amount300").GetComponent<engine::Button>()->Press());
  EXPECT_EQ(text("Canvas/Withdraw/Amounts/Cash"), "300");
  EXPECT_EQ(text("Canvas/Withdraw/Amounts/InCash"), "300 Cash");
  // The figure is rounded to cents as every Cash display is; the bar keeps the balance.
  EXPECT_EQ(text("Canvas/Withdraw/Amounts/Figure"), "123.46/300");
  auto* bar = find("Canvas/Withdraw/Amounts/Bar").GetComponent<engine::Slider>();
  EXPECT_EQ(bar->maxValue, 300);
  EXPECT_FLOAT_EQ(bar->value(), 123.456f);
  // A label that is no whole number writes its texts and leaves the bar.
  ASSERT_TRUE(find("Canvas/Withdraw/Amounts/Amountabc").GetComponent<engine::Button>()->Press());
  EXPECT_EQ(text("Canvas/Withdraw/Amounts/Figure"), "123.46/abc");
  EXPECT_EQ(bar->maxValue, 300);
}

TEST_F(CashoutTest, TheCrazyCashBarRisesToCashEachTimeItIsShown) {
  Load();
  store.SetFloat("Cash", 300);
  ShowWithdraw();
  engine::GameObject& page = find("Canvas/Withdraw/AllGoals");
  page.SetActive(true);
  auto* bar = find("Canvas/Withdraw/AllGoals/Bar").GetComponent<engine::Slider>();
  // The figure appears between 0.15 and 0.25 seconds after showing. The second stop catches the
  // bar partway between 0 and 300, and the third, at 0.75 seconds, finds it at 300.
  Play(0.15);
  EXPECT_EQ(text("Canvas/Withdraw/AllGoals/Figure"), "");
  Play(0.1);
  EXPECT_EQ(text("Canvas/Withdraw/AllGoals/Figure"), "300/1500");
  EXPECT_EQ(bar->maxValue, 1500);
  EXPECT_GT(bar->value(), 0);
  EXPECT_LT(bar->value(), 300);
  Play(0.5);
  EXPECT_FLOAT_EQ(bar->value(), 300);
  // Shown again: from 0 once more.
  page.SetActive(false);
  page.SetActive(true);
  // The same 0.25 seconds land inside the rise again. Without a restart the bar would still stand
  // at 300.
  Play(0.25);
  EXPECT_LT(bar->value(), 300);
}

}  // namespace
