// How each tuning sheet fills the game's lists, and how a sheet that does not fit stops.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config/google_sheets_data_load.h"
#include "platform/store/key_value_store.h"
#include "rewards/cash_reward.h"
#include "scene/game_components.h"
#include "scene/scene_loader.h"

namespace {

using Strings = std::vector<std::string>;

// A two-object scene built from inline JSON, so each test hands its sheet text straight to
// ApplySheet with no download. The four zeros of each range list give two x,y pairs, which the
// brackets fill by row. The lists seeded with "from the scene" and "9,9" show whether a sheet
// replaces what the scene set or adds to it.
class TuningRules : public ::testing::Test {
 protected:
  TuningRules() {
    services.store = &store;
    scene::RegisterGameComponents(registry);
    loaded = scene::LoadScene(nlohmann::json::parse(R"({"objects": [
        {"name": "Cash", "components": [{"type": "CashReward", "rewardRanges": [0, 0, 0, 0],
                                         "levelUpRewardRanges": [0, 0, 0, 0]}]},
        {"name": "Tuning", "components": [{"type": "GoogleSheetsDataLoad",
                                           "buyablePetLeves": ["from the scene"], "dailyRewardsEarned": ["9,9"]}]}]})"),
                              services, registry);
    loaded.scene->Begin();
    tuning = GoogleSheetsDataLoad::instance;
    cash = CashReward::Instance;
  }
  // Members are destroyed in reverse order, so the loaded scene goes first, while the registry,
  // services and store it was built with still exist. Keep these above loaded.
  store::MemoryStore store;
  engine::Services services;
  engine::ComponentRegistry registry;
  scene::LoadResult loaded;
  GoogleSheetsDataLoad* tuning = nullptr;
  CashReward* cash = nullptr;
};

// The first line is a header and fills nothing. Columns two to seven each feed one list, one entry
// per row, and a quoted cell such as "1,2" stays a single entry.
TEST_F(TuningRules, GeneralValuesFillsSixListsAndTheRefreshRateFromTheFirstRow) {
  tuning->ApplySheet("General_Values",
                     "h,b,c,d,e,f,g,h\n"
                     "1,10,1,2,\"1,2\",25,1,20\n"
                     "2,20,1,2,\"1,3\",30,1,99\n"
                     "3,30,2,3,\"2,4\",35,2,7\n");
  // Column eight counts in the first row alone: 20 is kept, and the later 99 and 7 are ignored.
  EXPECT_EQ(tuning->displayRefreshRate, 20);
  EXPECT_EQ(tuning->randomPointsRewarded, (Strings{"10", "20", "30"}));
  EXPECT_EQ(tuning->buyablePetLeves, (Strings{"1", "1", "2"}));  // the scene's entry is gone
  EXPECT_EQ(tuning->unlockablePetLevels, (Strings{"2", "2", "3"}));
  EXPECT_EQ(tuning->displayPetLevelRanges, (Strings{"1,2", "1,3", "2,4"}));
  EXPECT_EQ(tuning->adBuyRates, (Strings{"25", "30", "35"}));
  EXPECT_EQ(tuning->boostPetLevels, (Strings{"1", "1", "2"}));
}

TEST_F(TuningRules, LevelAndRewardReadsBracketsAndPairs) {
  tuning->ApplySheet("Level_And_Reward",
                     "cash,levelup,merge\n"
                     "100,4,6\n"
                     "300,\"0.5,1\",\"2,3\"\n");
  EXPECT_EQ(tuning->cashRewardAmountRange, (std::vector<std::int32_t>{100, 300}));
  // A cell with one number gives a pair with equal ends, so 4 becomes {4, 4}. Column two goes to
  // levelUpRewardRanges and column three to rewardRanges, with the row picking the slot.
  EXPECT_EQ(cash->levelUpRewardRanges[0], (engine::Vec2{4, 4}));
  EXPECT_EQ(cash->rewardRanges[0], (engine::Vec2{6, 6}));
  EXPECT_EQ(cash->levelUpRewardRanges[1], (engine::Vec2{0.5f, 1}));
  EXPECT_EQ(cash->rewardRanges[1], (engine::Vec2{2, 3}));
}

TEST_F(TuningRules, SpinPageTakesTheTextBetweenTildes) {
  tuning->ApplySheet("Spin_Page",
                     "a,b,c,d,e,f,g,h,i,j\n"
                     "gold~100~x,1,2,3,4,5,6,7,8,9\n"
                     "50,1,2,3,4,5,6,7,8,9\n"
                     "a~7,1,2,3,4,5,6,7,8,9\n");
  // "gold~100~x" gives the piece between the tildes, "50" has none and is taken whole, and "a~7"
  // shows that the closing tilde may be absent.
  EXPECT_EQ(tuning->items, (Strings{"100", "50", "7"}));
  EXPECT_EQ(tuning->points, (Strings{"9", "9", "9"}));
  EXPECT_EQ(tuning->airpod10, (Strings{"8", "8", "8"}));
}

// A row that does not fit its rule ends the sheet there; the rows before it stay, and so do
// the values of that row read before the misfit.
TEST_F(TuningRules, AMisfitRowEndsItsSheet) {
  struct Case {
    const char* name;
    const char* sheet;
    const char* text;
    std::function<void(GoogleSheetsDataLoad&, CashReward&)> check;
  } cases[] = {
      {"a short row", "Reward_on_Merges", "a,b\n0,5\n\"1,2\"\n\"3,4\",\"5,6\"\n",
       [](auto& t, auto&) {
         // The row "1,2" is one quoted cell. It reaches the first list before the missing second
         // cell ends the sheet, so perMerges is one entry shorter and the complete third row is
         // not read.
         EXPECT_EQ(t.dailyRewardsEarned, (Strings{"0", "1,2"}));
         EXPECT_EQ(t.perMerges, (Strings{"5"}));
       }},
      {"a longer row", "Reward_on_Merges", "a,b\n\"0,5\",\"3,6\",extra,columns\n",
       [](auto& t, auto&) { EXPECT_EQ(t.perMerges, (Strings{"3,6"})); }},
      {"a word where the refresh rate goes", "General_Values", "h\n1,2,3,4,5,6,7,soon\n2,2,3,4,5,6,7,8\n",
       [](auto& t, auto&) {
         // "soon" leaves the rate at 15, and the second row is not read, or boostPetLevels would
         // hold its 7 as well.
         EXPECT_EQ(t.displayRefreshRate, 15);
         EXPECT_EQ(t.boostPetLevels, (Strings{"7"}));  // appended before the rate was read
       }},
      {"a bracket that is not a number", "Level_And_Reward", "h\n100,1,2\nlots,1,2\n300,1,2\n",
       [](auto& t, auto&) { EXPECT_EQ(t.cashRewardAmountRange, (std::vector<std::int32_t>{100})); }},
      {"a pair whose second cell has no comma", "Level_And_Reward", "h\n100,\"1,2\",3\n",
       [](auto& t, auto& c) {
         // The bracket is stored before the pairs are read, so 100 stays. The good cell "1,2" is
         // not stored, because the "3" beside it cannot be split the same way.
         EXPECT_EQ(t.cashRewardAmountRange, (std::vector<std::int32_t>{100}));
         EXPECT_EQ(c.levelUpRewardRanges[0], (engine::Vec2{0, 0}));
       }},
      {"more brackets than the scene's pairs", "Level_And_Reward", "h\n100,1,2\n200,3,4\n300,5,6\n400,7,8\n",
       [](auto& t, auto& c) {
         // Only two pairs exist. 300 is appended before its row finds no third slot, and that ends
         // the sheet, so 400 never appears.
         EXPECT_EQ(t.cashRewardAmountRange, (std::vector<std::int32_t>{100, 200, 300}));
         EXPECT_EQ(c.rewardRanges.size(), 2u);
         EXPECT_EQ(c.rewardRanges[1], (engine::Vec2{4, 4}));
       }},
      {"a sheet cut off inside a quoted field", "Reward_on_Merges", "a,b\n\"0,5\",\"3,6\"\n\"1,9\",\"4,",
       [](auto& t, auto&) { EXPECT_EQ(t.dailyRewardsEarned.front(), "0,5"); }},
  };
  // All cases share one fixture, so each sheet must also clear what the case before left: the "5"
  // in perMerges has to be gone when the next case expects only "3,6".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two zero pairs again for each case. Without this, the row 100,1,2 of the case with a bad
    // bracket would leave {1, 1} where the next case expects {0, 0}.
    cash->rewardRanges.assign(2, {});
    cash->levelUpRewardRanges.assign(2, {});
    tuning->ApplySheet(c.sheet, c.text);
    c.check(*tuning, *cash);
  }
}

TEST_F(TuningRules, DigitsOnlyAndTheFeatureSwitch) {
  // Empty text counts as digits only, since no character breaks the rule; a minus sign does break
  // it.
  EXPECT_TRUE(GoogleSheetsDataLoad::IsDigitsOnly(""));
  EXPECT_TRUE(GoogleSheetsDataLoad::IsDigitsOnly("1200"));
  EXPECT_FALSE(GoogleSheetsDataLoad::IsDigitsOnly("12a"));
  EXPECT_FALSE(GoogleSheetsDataLoad::IsDigitsOnly("-1"));
  engine::GameObject& feature = loaded.scene->CreateObject("Feature");
  tuning->onOffFeatureSet = {&feature};
  // Off comes before on, so the true values checked at the end cannot be left over from the start.
  tuning->TurnFeatureOnOff(false);
  EXPECT_FALSE(tuning->adjustSDKOpen);
  EXPECT_FALSE(feature.activeSelf());
  tuning->TurnFeatureOnOff(true);
  EXPECT_TRUE(tuning->adjustSDKOpen);
  EXPECT_TRUE(feature.activeSelf());
}

}  // namespace
