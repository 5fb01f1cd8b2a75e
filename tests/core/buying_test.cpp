/*
 * Buys cats and opens beds in a small loaded scene, and checks that balance, price, saved count,
 * notices, sounds and beds agree after each step. A test describes its starting state with
 * EconomySetup and passes it to Load; values a test presets in the store are written before that.
 * It then acts through Buy, a button press or a direct call on the game. Cats are named from "1",
 * while their saved counts and the indexes for video cats start at zero, so cat "1" is counted
 * under "cat0".
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/core/economy_fixture.h"

namespace economy_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class BuyingTest : public EconomyTest {
 protected:
  int catsInPlay() {
    // A cat in play is a child of its bed, so adding up the children of the beds counts the cats.
    int n = 0;
    for (auto* b : beds().Children()) n += static_cast<int>(b->childCount());
    return n;
  }
  std::string messageShown() {
    return scene->Find("Canvas/Message/Text")->GetComponent<engine::Text>()->text;
  }
};

// The balance must be above the price, so 100 does not buy a cat that costs 100. Money is checked
// before beds: when both are lacking, only the money notice appears.
TEST_F(BuyingTest, RefusedPurchaseSaysWhyAndChangesNothing) {
  // Two open beds of four: with a cat on each there is no free bed, the closed ones do not count.
  const std::vector<std::string> oneFree{"1"}, noneFree{"1", "1"};
  struct Case {
    const char* name;
    const char* balance;
    // A reference to one of the two vectors above, which must outlive the table.
    const std::vector<std::string>& placed;
    const char* notice;
  } cases[] = {
      {"balance equal to the price", "100", oneFree, "NOT ENOUGH MONEY"},
      {"no free bed", "1000", noneFree, "BED NOT AVAILABLE"},
      {"neither money nor bed", "50", noneFree, "NOT ENOUGH MONEY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store = {};  // a new installation: every change is saved at once, so nothing may carry over
    Load(EconomySetup().Beds(4, 2).Balance(c.balance).Placed(c.placed));
    const int before = catsInPlay();
    Buy("1");
    EXPECT_THAT(notices(), ElementsAre(c.notice));
    EXPECT_EQ(game().totalCurrency, core::Amount(c.balance));
    EXPECT_EQ(catsInPlay(), before);
    EXPECT_FALSE(store.HasKey("cat0"));
    EXPECT_EQ(Achievements::instance->buy50Cats, 0);
    EXPECT_EQ(plays(kBuyClip), 0);
    EXPECT_EQ(price("1").buyingPrice, "100");
    // The notice is recorded at once, while the text on screen is looked at two frames later.
    Frames(2);
    EXPECT_EQ(messageShown(), c.notice);
  }
}

TEST_F(BuyingTest, PurchasePaysThePriceAndPlacesTheCatOnTheFirstFreeBed) {
  // Beds 0 to 3 are open and bed 4 is closed. Cat "2" takes bed 0 and bed 1 is closed below, so
  // the first purchase lands on bed 2 and the second on bed 3.
  Load(EconomySetup().Beds(5, 4).Balance("1000").Placed({"2"}));
  bed(1).SetActive(false);  // closed beds are passed over even when empty
  Buy("1");

  EXPECT_THAT(notices(), IsEmpty());
  EXPECT_EQ(game().totalCurrency, 900);
  EXPECT_EQ(balanceLabel(), "900") << "the label shows the balance left at once";
  EXPECT_EQ(store.GetInt("cat0", -1), 1);
  EXPECT_EQ(Achievements::instance->buy50Cats, 1);
  EXPECT_EQ(Achievements::instance->buy10Cats, 1);
  EXPECT_EQ(plays(kBuyClip), 1);

  ASSERT_EQ(bed(2).childCount(), 1u);
  engine::GameObject& cat = *catOn(2);
  EXPECT_EQ(cat.name(), "1");
  EXPECT_EQ(cat.localPosition, (engine::Vec3{0, 0, 0}));
  EXPECT_TRUE(cat.live());
  ASSERT_NE(cat.GetComponent<CurrencyGenerator>(), nullptr);
  EXPECT_EQ(cat.GetComponent<CurrencyGenerator>()->currencyPerSecond, "4");
  EXPECT_EQ(bed(3).childCount(), 0u);

  Buy("1");
  EXPECT_EQ(catOn(3)->name(), "1");
  EXPECT_EQ(game().totalCurrency, 800);
}

// The smallest balance that buys: 101 is above 100 and leaves 1, where exactly 100 is refused.
TEST_F(BuyingTest, OneMoreThanThePriceIsEnough) {
  Load(EconomySetup().Balance("101"));
  Buy("1");
  EXPECT_THAT(notices(), IsEmpty());
  EXPECT_EQ(game().totalCurrency, 1);
  EXPECT_NE(catOn(0), nullptr);
}

TEST_F(BuyingTest, PriceRisesWithEveryPurchaseAfterTheSecond) {
  Load(EconomySetup().Beds(6, 6).Balance("10000"));
  std::vector<core::Amount> paid;
  for (int i = 0; i < 4; ++i) {
    const core::Amount before = game().totalCurrency;
    Buy("1");
    paid.push_back(before - game().totalCurrency);
    if (i == 1) {
      EXPECT_EQ(quickBuyLabel(0), "100") << "no rise yet";
    }
  }
  // The first two purchases only bring the saved count to 2, where it stays. From the third on,
  // each one pays the current price and then raises it by 22 percent: 100 to 122, then 122 to
  // 148.84, rounded to 149.
  EXPECT_THAT(paid, ElementsAre(100, 100, 100, 122));
  EXPECT_EQ(price("1").buyingPrice, "149");
  EXPECT_EQ(store.GetInt("cat0", -1), 2);
  EXPECT_EQ(quickBuyLabel(0), "149");
  // One refresh for each of the two rises. Cat "2" keeps its own price of 4100.
  EXPECT_EQ(ShopCats::instance->maskRefreshes, 2);
  EXPECT_EQ(price("2").buyingPrice, "4100");
  EXPECT_EQ(quickBuyLabel(1), "4100");
  EXPECT_EQ(catsInPlay(), 4);
}

TEST_F(BuyingTest, RaisedPriceShowsAbbreviatedOnTheQuickBuyOffer) {
  // A saved count of 2 makes the very first purchase raise the price, so one Buy per cat is
  // enough: 4100 becomes 5002.
  store.SetInt("cat1", 2);
  store.SetInt("cat2", 2);
  Load(EconomySetup().Beds(3, 3).Balance("10000000000000"));
  Buy("2");
  Buy("3");
  EXPECT_EQ(price("2").buyingPrice, "5002");
  EXPECT_EQ(quickBuyLabel(1), "5.00K");
  // An expensive cat's price keeps rising: nothing caps it at 32 bits.
  EXPECT_EQ(price("3").buyingPrice, "1220000088064");
  EXPECT_EQ(quickBuyLabel(2), "1.22T");
  EXPECT_EQ(game().totalCurrency, core::Amount("10000000000000") - 4100 - core::Amount("1000000000000"));
}

// Both counters start one below their targets. The first purchase reaches 50 and 10, and the
// second must leave them there.
TEST_F(BuyingTest, PurchaseAchievementsStopAtTheirTargets) {
  Load(EconomySetup().Balance("1000"));
  Achievements::instance->buy50Cats = 49;
  Achievements::instance->buy10Cats = 9;
  Buy("1");
  Buy("1");
  EXPECT_EQ(Achievements::instance->buy50Cats, 50);
  EXPECT_EQ(Achievements::instance->buy10Cats, 10);
}

// BuyCat finds its cat through the scene's selected object. With nothing selected, or a button
// that stands for no cat, it does nothing and shows no notice.
TEST_F(BuyingTest, WithoutAPressedCatNothingIsBought) {
  Load(EconomySetup().Balance("1000"));
  scene->SetSelected(nullptr);
  game().BuyCat();
  scene->SetSelected(scene->Find("Canvas/NewBedButton"));
  game().BuyCat();
  EXPECT_THAT(notices(), IsEmpty());
  EXPECT_EQ(game().totalCurrency, 1000);
  EXPECT_EQ(catsInPlay(), 0);
}

TEST_F(BuyingTest, PressingAQuickBuyOfferBuysThatCat) {
  Load(EconomySetup().Balance("5000"));
  ASSERT_TRUE(PressQuickBuy("2"));
  EXPECT_EQ(game().totalCurrency, 900);
  ASSERT_NE(catOn(0), nullptr);
  EXPECT_EQ(catOn(0)->name(), "2");
}

TEST_F(BuyingTest, VideoCatIsFreeAndLeavesPriceAndCounterAlone) {
  Load(EconomySetup().Beds(3, 2));
  game().BuyCatWithAd(0);
  // Index 1 is cat "2". The choice is only remembered here; the rewarded video on the next line
  // places it.
  game().SetCatToBuy(1);
  game().PlayRewardedAd(9);  // the granted video places the chosen cat
  EXPECT_EQ(catOn(0)->name(), "1");
  EXPECT_EQ(catOn(1)->name(), "2");
  EXPECT_EQ(game().totalCurrency, 0);
  EXPECT_FALSE(store.HasKey("cat0"));
  EXPECT_FALSE(store.HasKey("cat1"));
  EXPECT_EQ(price("1").buyingPrice, "100");
  EXPECT_EQ(plays(kBuyClip), 2);

  // Both open beds are now taken, so a free cat is refused with the same notice as a paid one.
  game().BuyCatWithAd(0);
  EXPECT_THAT(notices(), ElementsAre("BED NOT AVAILABLE"));
  game().BuyCatWithAd(-1);
  game().BuyCatWithAd(3);
  EXPECT_EQ(catsInPlay(), 2);
}

TEST_F(BuyingTest, NewKennelOpensTheNextBedUntilAllAreOpen) {
  Load(EconomySetup().Beds(5, 3));
  engine::GameObject* kennelButton = scene->Find("Canvas/NewBedButton");
  engine::GameObject* popUp = scene->Find("Canvas/Popups/KennelPopUp");
  ASSERT_TRUE(kennelButton->GetComponent<engine::Button>()->Press());
  ASSERT_TRUE(popUp->activeSelf());

  game().NewKennel();
  EXPECT_TRUE(bed(3).activeSelf());
  EXPECT_FALSE(bed(4).activeSelf());
  EXPECT_FALSE(popUp->activeSelf());
  EXPECT_EQ(plays(kBuyClip), 1);
  EXPECT_FALSE(store.HasKey("BedsFull"));
  EXPECT_TRUE(kennelButton->activeSelf());
  // The closed pop-up no longer pauses the game a second after it opened.
  Play(1.5);
  EXPECT_EQ(scene->clock().timeScale(), 1.0f);

  // This call opens the fifth and last bed, so the same call also saves BedsFull and hides the
  // button.
  game().NewKennel();
  EXPECT_EQ(openBeds(), 5u);
  EXPECT_EQ(store.GetInt("BedsFull", 0), 1);
  EXPECT_FALSE(kennelButton->activeSelf());
}

// There is no bed left to open, yet the flag is still saved and the button hidden, so a scene that
// starts with all its beds open ends in the same state.
TEST_F(BuyingTest, NewKennelWithEveryBedOpenStillMarksThemFull) {
  Load(EconomySetup().Beds(4, 4));
  game().NewKennel();
  EXPECT_EQ(openBeds(), 4u);
  EXPECT_EQ(store.GetInt("BedsFull", 0), 1);
  EXPECT_FALSE(scene->Find("Canvas/NewBedButton")->activeSelf());
}

TEST_F(BuyingTest, VideoRewardForABedOpensOne) {
  Load(EconomySetup().Beds(5, 3));
  game().PlayRewardedAd(5);
  EXPECT_EQ(openBeds(), 4u);
}

// One more would overflow the 32-bit count. The purchase still goes through for 100, but unlike a
// count of 2 this one does not raise the price.
TEST_F(BuyingTest, APurchaseCountStoredAtItsLimitStaysThereAndThePriceDoesNotRise) {
  store.SetInt("cat0", INT32_MAX);
  Load(EconomySetup().Balance("1000"));
  Buy("1");
  EXPECT_EQ(store.GetInt("cat0", 0), INT32_MAX);
  EXPECT_EQ(game().totalCurrency, 900);
  EXPECT_EQ(price("1").buyingPrice, "100");
}

TEST_F(BuyingTest, BedGridTightensFromSixteenOpenBeds) {
  struct Case {
    int open;  // after opening one more bed
    int columns;
    engine::Vec2 spacing, cell;
  } cases[] = {
      {15, 3, {70, 150}, {220, 100}},  // the scene's own layout
      {16, 4, {51.02f, 140}, {170, 75}}, {20, 4, {51.02f, 140}, {170, 75}},
      {21, 5, {5, 140}, {170, 75}},      {25, 5, {5, 140}, {170, 75}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.open);
    // Loads one bed short of the target, because the layout is checked after NewKennel opens a
    // bed. Only the last case opens all 25, so BedsFull is not saved before the others run.
    Load(EconomySetup().Beds(25, c.open - 1));
    game().NewKennel();
    ASSERT_EQ(openBeds(), static_cast<std::size_t>(c.open));
    auto* grid = beds().GetComponent<engine::GridLayout>();
    EXPECT_EQ(grid->columns, c.columns);
    EXPECT_EQ(grid->spacing, c.spacing);
    EXPECT_EQ(grid->cellSize, c.cell);
    EXPECT_EQ(grid->paddingLeft, 15);
    EXPECT_EQ(grid->paddingRight, 0);
    EXPECT_EQ(grid->paddingTop, 628);
    EXPECT_EQ(grid->paddingBottom, 0);
    // The grid's settings change within the call, but the size of a bed is checked only after a
    // frame has run.
    Frames(1);
    EXPECT_EQ(bed(0).size, c.cell) << "the grid lays the beds out in its cells";
  }
}

}  // namespace
}  // namespace economy_testing
