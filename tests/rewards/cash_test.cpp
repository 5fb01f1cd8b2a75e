// Cash: offers shown and paid with the two-decimal rounding, the rate prompt, the developer keys.
#include "tests/rewards/game_fixture.h"

namespace rewards_testing {
namespace {

constexpr const char* kOfferPopUp = "Canvas/Popups/CashRewardPopUp";
constexpr const char* kRatePopUp = "Canvas/Popups/RatePopUp";

using CashTest = GameTest;

TEST_F(CashTest, AnOfferIsShownAndPaidRoundedToCents) {
  struct Case {
    float offered;
    const char* shown;
    float paid;
    const char* balance;  // after paying it on 10 Cash
  };
  const Case cases[] = {{0.125f, "0.12", 0.12f, "10.12"},
                        {0.375f, "0.38", 0.38f, "10.38"},
                        {1.5f, "1.5", 1.5f, "11.5"},
                        {2.999f, "3", 3, "13"},
                        // A negative range in the sheet never lowers Cash: the default is offered.
                        {-4.0f, "2.5", 2.5f, "12.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offered);
    Start();
    kv().SetFloat("Cash", 10);
    cash().RewardCash({c.offered, c.offered}, true);
    ASSERT_TRUE(Shown(kOfferPopUp));
    EXPECT_EQ(Text(std::string(kOfferPopUp) + "/Amount"), c.shown);
    EXPECT_EQ(Text("Canvas/Popups/NewCatPopUp/CashOffer/Amount"), c.shown);
    EXPECT_EQ(Text(std::string(kOfferPopUp) + "/Balance"), "10");
    EXPECT_EQ(kv().GetFloat("Cash", 0), 10) << "an offer pays nothing by itself";

    ASSERT_TRUE(Click(std::string(kOfferPopUp) + "/ClaimButton"));
    const float once = 10 + c.paid;
    EXPECT_EQ(kv().GetFloat("Cash", 0), once);
    EXPECT_EQ(Text("Canvas/TopBar/Cash/Text"), c.balance);
    EXPECT_EQ(kv().GetInt("TimesCashRewardedToday", 0), 1);
    EXPECT_FALSE(Shown(kOfferPopUp));

    // A second claim without a new offer pays the same amount again.
    game().PlayRewardedAd(2);
    EXPECT_EQ(kv().GetFloat("Cash", 0), once + c.paid);
  }
}

TEST_F(CashTest, TheRatePromptOpensOnceWhenCashFirstPassesFiveHundredWithTheCashFeaturesOn) {
  struct Case {
    const char* what;
    bool features;
    float cash;
    std::int32_t rated;
    bool opens;
  };
  const Case cases[] = {
      {"450 + 100", true, 450, 0, true},
      {"400 + 100 is exactly 500", true, 400, 0, false},
      {"the Cash features off", false, 450, 0, false},
      {"rated before", true, 450, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene::SessionDef def = Def();
    def.ads.featureSwitch = c.features;
    def.storeLink = "https://store.example/purrmerge";
    Start(def);
    ASSERT_EQ(tuning().adjustSDKOpen, c.features);
    kv().SetFloat("Cash", c.cash);
    kv().SetInt("Rated", c.rated);
    cash().RewardCashAmount(100);
    EXPECT_EQ(kv().GetFloat("Cash", 0), c.cash + 100);
    EXPECT_EQ(Shown(kRatePopUp), c.opens);
    EXPECT_EQ(kv().GetInt("Rated", 0), c.opens ? 1 : c.rated);
    if (!c.opens) continue;

    // Following the link opens the store page, closes the prompt and pays 100 Cash; the prompt
    // never opens again.
    ASSERT_TRUE(Click(std::string(kRatePopUp) + "/RateButton"));
    EXPECT_EQ(session().recordedUrls().opened, std::vector<std::string>{"https://store.example/purrmerge"});
    EXPECT_FALSE(Shown(kRatePopUp));
    EXPECT_EQ(kv().GetFloat("Cash", 0), c.cash + 200);
    cash().RewardCash({1, 1}, true);
    ASSERT_TRUE(Click(std::string(kOfferPopUp) + "/ClaimButton"));
    Frames(1);  // at 650 Cash the claim plays a video first
    cash().RewardCashAmount(100);
    EXPECT_EQ(kv().GetFloat("Cash", 0), c.cash + 301);
    EXPECT_FALSE(Shown(kRatePopUp));
  }
}

TEST_F(CashTest, TheDeveloperKeysWorkUnlessTheSettingTurnsThemOff) {
  for (const bool keys : {true, false}) {
    SCOPED_TRACE(keys ? "keys on" : "keys off");
    scene::SessionDef def = Def();
    def.developerKeys = keys;
    Start(def);
    for (int card = 0; card < 4; ++card) kv().SetInt("Status3Ads" + std::to_string(card), 1);

    scene().input().KeyDown("F");
    Frames(3);
    scene().input().KeyUp("F");
    scene().input().KeyDown("A");
    Frames(2);
    scene().input().KeyUp("A");
    Frames(1);

    // F adds the scene's 10 Cash a frame held; A counts a watched video a frame held, and takes
    // 30 minutes off each running first countdown of the first three cards.
    EXPECT_EQ(kv().GetFloat("Cash", 0), keys ? 30 : 0);
    EXPECT_EQ(Text("Canvas/TopBar/Cash/Text"), keys ? "30" : "0");
    EXPECT_EQ(kv().GetInt("AdsWatched", 0), keys ? 2 : 0);
    for (int card = 0; card < 3; ++card)
      EXPECT_EQ(kv().GetString("Time1" + std::to_string(card), "none"), keys ? "22:59:59" : "none") << card;
    EXPECT_FALSE(kv().HasKey("Time13"));
  }
}

TEST_F(CashTest, TheBalanceShowsAtMostTwoDecimalsFromTheFirstFrame) {
  // A stored float carries noise a player must never read ("60.90001").
  scene::SessionDef def = Def();
  def.memoryStore = false;
  Start(def);
  kv().SetFloat("Cash", 60.90001f);
  Restart(def);
  EXPECT_EQ(Text("Canvas/TopBar/Cash/Text"), "60.9");
}

}  // namespace
}  // namespace rewards_testing
