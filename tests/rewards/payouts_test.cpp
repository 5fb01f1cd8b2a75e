// The game controller's payouts: the prize draw, the Cash offers of auto-merges and their daily
// gate, claims of achievements and daily tasks, and the counting rules with their caps.
#include <array>
#include <optional>

#include "core/game_events.h"
#include "core/prize_draw.h"
#include "tests/rewards/game_fixture.h"

namespace rewards_testing {
namespace {

using PayoutsTest = GameTest;

TEST(PrizeOutcome, EveryDrawOfTheShippedWeightsWinsTheDocumentedShare) {
  // With w1 >= 1 the T draws split w1 - 1, w2, w4, w10 and the rest + 1 (one piece again).
  struct Case {
    std::array<std::int64_t, 4> w;
    std::int64_t points;
    std::array<int, 5> wins;
  };
  const Case cases[] = {
      {{40, 20, 5, 1}, 30, {39, 20, 5, 1, 16}},
      {{30, 15, 3, 1}, 20, {29, 15, 3, 1, 11}},
      {{20, 10, 2, 1}, 10, {19, 10, 2, 1, 6}},
      {{1, 0, 0, 0}, 0, {0, 0, 0, 0, 1}},
      // Without a 1-piece weight the first weighed prize loses the top draw instead.
      {{0, 5, 0, 0}, 4, {0, 4, 0, 0, 3}},
  };
  for (const Case& c : cases) {
    const std::int64_t total = c.w[0] + c.w[1] + c.w[2] + c.w[3] + c.points / 2;
    std::array<int, 5> wins{};
    for (std::int64_t d = 0; d < total; ++d)
      ++wins[static_cast<std::size_t>(core::PrizeOutcome(d, total, c.w))];
    EXPECT_EQ(wins, c.wins) << "weights " << c.w[0] << ", " << c.w[1] << ", " << c.w[2] << ", " << c.w[3];
  }
}

TEST_F(PayoutsTest, ThePrizeDrawUsesTheFirstRowWhosePieceCountIsNotReachedYet) {
  // Each row all but certainly pays one size: row 0 one piece, row 1 two, row 2 four.
  struct Case {
    std::int32_t pieces;  // of both kinds, so the kind drawn does not matter
    std::vector<std::string> iPhone1, iPhone2, iPhone4;
    const char* won;  // the prize text starts so; null: nothing granted
  };
  const std::vector<std::string> one = {"1000", "0", "0"}, two = {"0", "1000", "0"},
                                 four = {"0", "0", "1000"};
  const Case cases[] = {
      {0, one, two, four, "1 "},
      {4, one, two, four, "1 "},
      {5, one, two, four, "2 "},
      {7, one, two, four, "2 "},
      {10, one, two, four, "4 "},
      {20, one, two, four, nullptr},
      {0, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, nullptr},  // a row that weighs nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pieces << " pieces");
    Start();
    GoogleSheetsDataLoad& t = tuning();
    t.items = {"5", "10", "20"};
    t.iPhone1 = t.airpod1 = c.iPhone1;
    t.iPhone2 = t.airpod2 = c.iPhone2;
    t.iphone4 = t.airpod4 = c.iPhone4;
    t.iphone10 = t.airpod10 = t.points = {"0", "0", "0"};
    kv().SetInt("iPhone", c.pieces);
    kv().SetInt("AirPod", c.pieces);
    std::vector<core::PiecesWon> won;
    scene().events().Subscribe<core::PiecesWon>(this, [&](const core::PiecesWon& p) { won.push_back(p); });
    game().reward = "before";

    game().RandomReward();
    if (!c.won) {
      EXPECT_EQ(game().reward, "before");
      EXPECT_TRUE(won.empty());
      continue;
    }
    EXPECT_TRUE(game().reward.starts_with(c.won)) << game().reward;
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won[0].amount, std::stof(c.won));
    EXPECT_EQ(game().reward.find("iPhone") != std::string::npos, won[0].gift == "iphone") << game().reward;
  }
}

TEST_F(PayoutsTest, AnAutoMergeOfferPassesTheDailyGateAndTheDivisorAndTakesTheBracketOfTheBalance) {
  // Tiers (0, 2) and (8, 5): through up to 5 offers paid today, none from 6 to 8, through from 9.
  // Every 5th merge makes the pop-up offer. The shipped brackets: 100, 300, 600, 1000, 1500.
  struct Offer {
    bool show;
    engine::Vec2 range;
  };
  struct Case {
    const char* what;
    std::int32_t paidToday;
    std::int64_t merges;
    bool show;
    float cash;
    std::optional<Offer> offer;
  };
  const Case cases[] = {
      {"no merges today", 0, 0, false, 0, std::nullopt},
      {"t within row 0", 2, 10, true, 0, Offer{true, {1.5f, 3}}},
      {"t within row 1", 3, 10, true, 0, Offer{true, {1.5f, 3}}},
      {"t at row 1's b", 5, 10, true, 0, Offer{true, {1.5f, 3}}},
      {"t above row 1's b, up to its a: no offer at all", 6, 10, false, 0, std::nullopt},
      {"t at row 1's a", 8, 10, true, 0, std::nullopt},
      {"t above row 1's a", 9, 10, true, 0, Offer{true, {1.5f, 3}}},
      {"not a multiple of 5: no pop-up offer", 0, 7, true, 0, std::nullopt},
      {"not a multiple of 5 after a new level: the silent level-up offer", 0, 7, false, 0,
       Offer{false, {2, 4}}},
      {"Cash exactly 100 is bracket 0", 0, 10, true, 100, Offer{true, {1.5f, 3}}},
      {"Cash 120 is bracket 1", 0, 10, true, 120, Offer{true, {1, 2}}},
      {"Cash 120, level-up", 0, 3, false, 120, Offer{false, {1.5f, 3}}},
      {"Cash 1500 is the last bracket", 0, 10, true, 1500, Offer{true, {0.3f, 0.6f}}},
      {"Cash above every bracket", 0, 10, false, 2000, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    tuning().dailyRewardsEarned = {"0,2", "8,5"};
    tuning().perMerges = {"5,6"};
    kv().SetInt("TimesCashRewardedToday", c.paidToday);
    kv().SetFloat("Cash", c.cash);
    game().numberOfMerges = c.merges;

    game().GiveCashReward(c.show);
    if (!c.offer) {
      EXPECT_TRUE(cash().offers.empty());
      continue;
    }
    ASSERT_EQ(cash().offers.size(), 1u);
    EXPECT_EQ(cash().offers[0].show, c.offer->show);
    EXPECT_EQ(cash().offers[0].range.x, c.offer->range.x);
    EXPECT_EQ(cash().offers[0].range.y, c.offer->range.y);
    EXPECT_EQ(Shown("Canvas/Popups/CashRewardPopUp"), c.offer->show);
  }
}

TEST_F(PayoutsTest, AClaimButtonSetsTheFlagItsRowIsNamedAfterAndPaysTheAmountItIsNamed) {
  // Merging 1200 times completes achievement 3; today's login completes task 1.
  struct Case {
    const char* what;
    void (Navigation::*open)();
    const char* row;     // in the pop-up; named like the claim flag's key
    const char* button;  // renamed to this
    const char* paid;
  };
  const Case cases[] = {
      {"an achievement", &Navigation::AchievementPopUp, "Canvas/Popups/AchievementPopUp/Achievement3", "5000",
       "5000"},
      {"a daily task", &Navigation::DailyTaskPopUp, "Canvas/Popups/DailyTasksPopUp/Task1", "500", "500"},
      {"a name that is not an amount", &Navigation::AchievementPopUp,
       "Canvas/Popups/AchievementPopUp/Achievement3", "5k", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    achievements().merge1200Times = 1200;
    engine::GameObject& row = Find(c.row);
    engine::GameObject& button = *row.GetChild(row.childCount() - 1);
    ASSERT_NE(button.GetComponent<engine::Button>(), nullptr);
    button.SetName(c.button);
    (nav().*c.open)();
    const core::Amount before = game().totalCurrency;
    const std::uint64_t sounds = session().audio().requestCount();
    const std::string path = std::string(c.row) + "/" + c.button;
    LogCapture log(spdlog::level::err);

    ASSERT_TRUE(Click(path));
    EXPECT_EQ(kv().GetInt(row.name(), 0), 1);
    EXPECT_FALSE(ButtonAt(path).interactable);
    EXPECT_EQ(core::AmountText(game().totalCurrency - before), c.paid);
    ASSERT_GT(session().audio().requestCount(), sounds);
    EXPECT_EQ(session().audio().recent().back().clip, "buy");
    EXPECT_EQ(log.lines().size(), std::string(c.paid) == "0" ? 1u : 0u);
    // Only the flag of its own row.
    for (int i = 1; i <= 15; ++i) {
      const std::string key = "Achievement" + std::to_string(i);
      if (key != row.name()) {
        EXPECT_FALSE(kv().HasKey(key)) << key;
      }
    }
  }
}

TEST_F(PayoutsTest, CountersStopAtTheirTargets) {
  Start();
  Achievements& a = achievements();
  for (int i = 0; i < 60; ++i) scene().events().Publish(core::CatBought{0, false, nullptr});
  EXPECT_EQ(a.buy50Cats, 50);
  EXPECT_EQ(a.buy10Cats, 10);

  game().UpdateAchievements(9);
  game().UpdateAchievements(9);
  EXPECT_EQ(a.unlockCatLevel10, 1);
  EXPECT_EQ(a.merge1200Times, 2);
  game().UpdateAchievements(10);  // level 11 has no achievement of its own
  EXPECT_EQ(a.merge1200Times, 3);

  a.merge1200Times = 1199;
  a.collect20Level50Cats = 19;
  game().UpdateAchievements(49);
  game().UpdateAchievements(49);
  EXPECT_EQ(a.merge1200Times, 1200);
  EXPECT_EQ(a.collect20Level50Cats, 20);

  for (int i = 0; i < 35; ++i) game().UpdateDailyTasks();
  EXPECT_EQ(a.merge20Cats, 20);
  EXPECT_EQ(a.get30Cats, 30);

  // Reaching a target makes the claim pressable when its pop-up opens.
  nav().DailyTaskPopUp();
  EXPECT_TRUE(ButtonAt("Canvas/Popups/DailyTasksPopUp/Task3/5000").interactable);
  EXPECT_EQ(Text("Canvas/Popups/DailyTasksPopUp/Task3/Progress"), "20/20");
  EXPECT_EQ(Text("Canvas/Popups/DailyTasksPopUp/Task2/Progress"), "10/10");
}

TEST_F(PayoutsTest, DailyTasksStartAfreshOnAnotherDayAndAchievementsStay) {
  scene::SessionDef def = Def();
  def.memoryStore = false;
  const std::string login = "Canvas/Popups/DailyTasksPopUp/Task1/500";

  Start(def);  // the first start ever
  EXPECT_EQ(achievements().dailyLogin, 1);
  EXPECT_EQ(achievements().merge20Cats, 0);
  nav().DailyTaskPopUp();
  ASSERT_TRUE(Click(login));
  nav().CloseDailyTasksPopUp();
  game().UpdateDailyTasks();
  game().UpdateAchievements(2);

  def.startUnixSeconds = kMorning + 6 * 3600;  // the same day
  Restart(def);
  EXPECT_EQ(achievements().dailyLogin, 1);
  EXPECT_EQ(achievements().merge20Cats, 1);
  EXPECT_EQ(kv().GetInt("Task1", 0), 1);
  nav().DailyTaskPopUp();
  EXPECT_FALSE(ButtonAt(login).interactable) << "claimed today";
  nav().CloseDailyTasksPopUp();

  def.startUnixSeconds = kMorning + kDay;  // the next morning
  Restart(def);
  EXPECT_EQ(achievements().dailyLogin, 1) << "today's login";
  EXPECT_EQ(achievements().merge20Cats, 0);
  EXPECT_FALSE(kv().HasKey("Task1"));
  EXPECT_EQ(kv().GetInt("DailyMerge20Cats", -1), 0) << "cleared (and saved again as 0 with the first change)";
  EXPECT_EQ(achievements().merge1200Times, 1);
  EXPECT_EQ(achievements().collect50Level3Cats, 1);
  nav().DailyTaskPopUp();
  EXPECT_TRUE(ButtonAt(login).interactable);
}

}  // namespace
}  // namespace rewards_testing
