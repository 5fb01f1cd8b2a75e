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

// Sheets write into two components: text lists, brackets and the refresh rate land in
// GoogleSheetsDataLoad, while the level-up and merge pairs land in CashReward. The fixture keeps a
// pointer to both. gtest builds a new fixture for each test, so values applied by one test do not
// reach the next, but cases looped inside one test share the same components.
class TuningRules : public ::testing::Test {
 protected:
  TuningRules() {
    services.store = &store;
    // The registry has to know the component types before LoadScene meets their names in the JSON,
    // and the store must already be in the services handed to it.
    scene::RegisterGameComponents(registry);
    // The four flat zeros load as two pairs, so Level_And_Reward has slots 0 and 1 to fill. The
    // two lists under Tuning start with an entry on purpose: a sheet that appended to the scene's
    // values instead of replacing them would leave that entry in front.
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
  // Members are destroyed in reverse order, so the loaded scene goes before the registry, services
  // and store that it was built with. Keep loaded below them.
  store::MemoryStore store;
  engine::Services services;
  engine::ComponentRegistry registry;
  scene::LoadResult loaded;
  // Neither pointer owns its component; both belong to the loaded scene and are valid only while
  // it lives.
  GoogleSheetsDataLoad* tuning = nullptr;
  CashReward* cash = nullptr;
};

TEST_F(TuningRules, GeneralValuesFillsSixListsAndTheRefreshRateFromTheFirstRow) {
  // Columns B to G feed the six lists and H feeds the rate. In the first row B is 10, C is 1, D is
  // 2, E is the quoted cell 1,2, F is 25, G is 1 and H is 20. The 99 and 7 further down column H
  // must have no effect.
  tuning->ApplySheet("General_Values",
                     "h,b,c,d,e,f,g,h\n"
                     "1,10,1,2,\"1,2\",25,1,20\n"
                     "2,20,1,2,\"1,3\",30,1,99\n"
                     "3,30,2,3,\"2,4\",35,2,7\n");
  EXPECT_EQ(tuning->displayRefreshRate, 20);
  EXPECT_EQ(tuning->randomPointsRewarded, (Strings{"10", "20", "30"}));
  EXPECT_EQ(tuning->buyablePetLeves, (Strings{"1", "1", "2"}));  // the scene's entry is gone
  EXPECT_EQ(tuning->unlockablePetLevels, (Strings{"2", "2", "3"}));
  EXPECT_EQ(tuning->displayPetLevelRanges, (Strings{"1,2", "1,3", "2,4"}));
  EXPECT_EQ(tuning->adBuyRates, (Strings{"25", "30", "35"}));
  EXPECT_EQ(tuning->boostPetLevels, (Strings{"1", "1", "2"}));
}

TEST_F(TuningRules, LevelAndRewardReadsBracketsAndPairs) {
  // A bare number becomes both ends of a pair, so 4 gives {4, 4}, while a quoted 0.5,1 is split at
  // its comma. The data row's position picks the slot: the row for 100 fills slot 0 and the row
  // for 300 fills slot 1.
  tuning->ApplySheet("Level_And_Reward",
                     "cash,levelup,merge\n"
                     "100,4,6\n"
                     "300,\"0.5,1\",\"2,3\"\n");
  EXPECT_EQ(tuning->cashRewardAmountRange, (std::vector<std::int32_t>{100, 300}));
  EXPECT_EQ(cash->levelUpRewardRanges[0], (engine::Vec2{4, 4}));
  EXPECT_EQ(cash->rewardRanges[0], (engine::Vec2{6, 6}));
  EXPECT_EQ(cash->levelUpRewardRanges[1], (engine::Vec2{0.5f, 1}));
  EXPECT_EQ(cash->rewardRanges[1], (engine::Vec2{2, 3}));
}

TEST_F(TuningRules, SpinPageTakesTheTextBetweenTildes) {
  // The three forms of column A: gold~100~x gives the part between the tildes, 50 has no tilde and
  // is taken whole, and a~7 has no closing tilde, so the rest of the cell counts.
  tuning->ApplySheet("Spin_Page",
                     "a,b,c,d,e,f,g,h,i,j\n"
                     "gold~100~x,1,2,3,4,5,6,7,8,9\n"
                     "50,1,2,3,4,5,6,7,8,9\n"
                     "a~7,1,2,3,4,5,6,7,8,9\n");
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
    // The check takes both components because a Level_And_Reward case has to look at the brackets
    // in one and the pairs in the other.
    std::function<void(GoogleSheetsDataLoad&, CashReward&)> check;
  } cases[] = {
      {"a short row", "Reward_on_Merges", "a,b\n0,5\n\"1,2\"\n\"3,4\",\"5,6\"\n",
       [](auto& t, auto&) {
         // The second row has an A but no B, so the first list ends up one entry longer than the
         // second. The third row would fit, yet it is not reached.
         EXPECT_EQ(t.dailyRewardsEarned, (Strings{"0", "1,2"}));
         EXPECT_EQ(t.perMerges, (Strings{"5"}));
       }},
      {"a longer row", "Reward_on_Merges", "a,b\n\"0,5\",\"3,6\",extra,columns\n",
       [](auto& t, auto&) { EXPECT_EQ(t.perMerges, (Strings{"3,6"})); }},
      {"a word where the refresh rate goes", "General_Values",
       "a,b,c,d,e,f,g,h\n1,2,3,4,5,6,7,soon\n2,2,3,4,5,6,7,8\n",
       [](auto& t, auto&) {
         // 15 is the rate held before a sheet sets one. The cases share one component, so a case
         // placed earlier with a numeric H in its first row would change this number.
         EXPECT_EQ(t.displayRefreshRate, 15);
         EXPECT_EQ(t.boostPetLevels, (Strings{"7"}));  // appended before the rate was read
       }},
      {"a bracket that is not a number", "Level_And_Reward", "a,b,c\n100,1,2\nlots,1,2\n300,1,2\n",
       [](auto& t, auto&) { EXPECT_EQ(t.cashRewardAmountRange, (std::vector<std::int32_t>{100})); }},
      {"a pair whose second cell has no comma", "Level_And_Reward", "a,b,c\n100,\"1,2\",3\n",
       [](auto& t, auto& c) {
         // The bracket is taken before the pairs are looked at, so 100 stays. The level-up cell
         // 1,2 is a good pair by itself, but its slot remains {0, 0} because the merge cell 3 does
         // not match it.
         EXPECT_EQ(t.cashRewardAmountRange, (std::vector<std::int32_t>{100}));
         EXPECT_EQ(c.levelUpRewardRanges[0], (engine::Vec2{0, 0}));
       }},
      {"more brackets than the scene's pairs", "Level_And_Reward",
       "a,b,c\n100,1,2\n200,3,4\n300,5,6\n400,7,8\n",
       [](auto& t, auto& c) {
         // The row for 300 adds its bracket and then finds no third slot, which ends the sheet
         // before 400. The pair lists are not grown to make room.
         EXPECT_EQ(t.cashRewardAmountRange, (std::vector<std::int32_t>{100, 200, 300}));
         EXPECT_EQ(c.rewardRanges.size(), 2u);
         EXPECT_EQ(c.rewardRanges[1], (engine::Vec2{4, 4}));
       }},
      {"a blank line between rows", "Spin_Page",
       "a,b,c,d,e,f,g,h,i,j\n1,2,3,4,5,6,7,8,9,10\n\n2,2,3,4,5,6,7,8,9,10\n",
       [](auto& t, auto&) {
         EXPECT_EQ(t.items, (Strings{"1", ""}));  // the blank row's A was taken before it ended the sheet
         EXPECT_EQ(t.points, (Strings{"10"}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Pairs are written into existing slots, so those from the previous case would otherwise
    // remain. The size of two is also what the case with too many brackets relies on.
    cash->rewardRanges.assign(2, {});
    cash->levelUpRewardRanges.assign(2, {});
    tuning->ApplySheet(c.sheet, c.text);
    c.check(*tuning, *cash);
  }
}

// Everything the five sheets fill, to see that a refused body changed none of it.
std::vector<std::string> Everything(const GoogleSheetsDataLoad& t, const CashReward& c) {
  std::vector<std::string> out;
  for (const Strings* list :
       {&t.randomPointsRewarded, &t.buyablePetLeves, &t.unlockablePetLevels, &t.displayPetLevelRanges,
        &t.adBuyRates, &t.boostPetLevels, &t.countries, &t.dailyRewardsEarned, &t.perMerges, &t.items,
        &t.iPhone1, &t.iPhone2, &t.iphone4, &t.iphone10, &t.airpod1, &t.airpod2, &t.airpod4, &t.airpod10,
        &t.points}) {
    out.insert(out.end(), list->begin(), list->end());
    // The marker closes each list, so a value that moves to a neighbouring list changes the
    // result. Without it, {1} followed by {} would look the same as {} followed by {1}.
    out.push_back("|");
  }
  out.push_back(std::to_string(t.displayRefreshRate));
  for (std::int32_t b : t.cashRewardAmountRange) out.push_back(std::to_string(b));
  for (const auto* pairs : {&c.rewardRanges, &c.levelUpRewardRanges})
    for (engine::Vec2 p : *pairs) out.push_back(std::to_string(p.x) + "," + std::to_string(p.y));
  return out;
}

// A body that does not read as its sheet is refused whole, with the reason, and the lists keep
// what they held: what a captive portal, a server in trouble or a cut connection hands over.
TEST_F(TuningRules, ABodyThatIsNotItsSheetLeavesEveryListAsItWas) {
  cash->rewardRanges.assign(2, {});
  cash->levelUpRewardRanges.assign(2, {});
  // Every list needs content first: a refused body that wrongly cleared a list would go unnoticed
  // if that list were already empty.
  const std::pair<const char*, const char*> good[] = {
      {"General_Values", "a,b,c,d,e,f,g,h\n0,240,1,1,\"1,2\",0.25,2,12\n"},
      {"Regional_Features", "Country,On\nVN,1\n"},
      {"Reward_on_Merges", "a,b\n\"0,20\",\"3,6\"\n"},
      {"Level_And_Reward", "a,b,c\n100,\"2,4\",\"1.5,3\"\n"},
      {"Spin_Page", "a,b,c,d,e,f,g,h,i,j\npieces~50~,40,20,5,1,40,20,5,1,30\n"}};
  for (auto [sheet, text] : good) ASSERT_TRUE(tuning->ApplySheet(sheet, text)) << sheet;
  const std::vector<std::string> before = Everything(*tuning, *cash);

  // A fixed seed gives the same bytes on every run, so a failure can be repeated. The unsigned
  // arithmetic wraps by definition, and the top byte is used because the low bits of such a
  // generator repeat quickly.
  std::string random(4096, '\0');
  std::uint32_t x = 12345;
  for (char& c : random) c = static_cast<char>((x = x * 1103515245 + 12345) >> 24);
  struct Case {
    const char* name;
    const char* sheet;
    // A std::string, not a char pointer, so that a body can hold a NUL. That case passes its
    // length of 18 explicitly, since construction from a bare literal would stop at the NUL.
    std::string body;
    const char* why;  // a piece of the reason given
  } cases[] = {
      {"a captive portal's page", "General_Values",
       "<!DOCTYPE html>\n<html><head><title>Sign in</title></head><body>Wi-Fi, a,b,c,d,e,f,g</body></html>\n",
       "web page"},
      {"a page after blank lines", "Spin_Page", "\r\n  <html>\n", "web page"},
      {"an empty body", "Reward_on_Merges", "", "empty"},
      {"line breaks only", "Reward_on_Merges", "\n\n\r\n", "empty"},
      {"random bytes", "Level_And_Reward", random, "not text"},
      {"a NUL inside a cell", "Reward_on_Merges", std::string("a,b\n\"0,20\",\"3\0,6\"\n", 18), "not text"},
      {"the header of another sheet", "Spin_Page", "a,b,c\n100,\"2,4\",\"1.5,3\"\n", "3 columns, not the 10"},
      {"a header and nothing under it", "General_Values", "a,b,c,d,e,f,g,h\n", "no data row"},
      {"a header and blank lines", "General_Values", "a,b,c,d,e,f,g,h\n\n\n", "no data row"},
      {"cut inside a quoted cell", "Reward_on_Merges", "a,b\n\"0,20\",\"3,6\"\n\"80,40\",\"6,", "cut short"},
      {"cut inside the last row", "Spin_Page",
       "a,b,c,d,e,f,g,h,i,j\npieces~50~,40,20,5,1,40,20,5,1,30\npieces~1", "cut short"},
      {"cut inside the header", "General_Values", "a,b,c,d", "4 columns, not the 8"},
      {"a first row that gives nothing", "Level_And_Reward", "a,b,c\nlots,1,2\n100,1,2\n",
       "no data row fits"},
  };
  // The snapshot is taken once, before the loop, so damage done by one case also fails the cases
  // after it; look at the first failing name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_FALSE(tuning->ApplySheet(c.sheet, c.body, &why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    EXPECT_EQ(Everything(*tuning, *cash), before);
  }
}

// What is read replaces the lists only once the sheet is read: a later, shorter sheet leaves no
// row of the earlier one behind, and a first row without a rate keeps the last good rate.
TEST_F(TuningRules, ASheetReplacesItsListsWholeAndTheRateKeepsItsLastGoodValue) {
  ASSERT_TRUE(tuning->ApplySheet("General_Values",
                                 "a,b,c,d,e,f,g,h\n1,10,1,2,\"1,2\",25,1,20\n2,20,1,2,\"1,3\",30,1,99\n"));
  // This sheet is accepted although its only row ends at the word none, because the cells before H
  // were already taken. A first row that yields nothing at all is refused instead.
  ASSERT_TRUE(tuning->ApplySheet("General_Values", "a,b,c,d,e,f,g,h\n1,11,1,2,\"1,2\",25,3,none\n"));
  EXPECT_EQ(tuning->randomPointsRewarded, (Strings{"11"}));
  EXPECT_EQ(tuning->boostPetLevels, (Strings{"3"}));
  EXPECT_EQ(tuning->displayRefreshRate, 20);
}

TEST_F(TuningRules, DigitsOnlyAndTheFeatureSwitch) {
  // Empty text passes because it holds no character that is not a digit, so a true result does not
  // promise that there is a number to parse.
  EXPECT_TRUE(GoogleSheetsDataLoad::IsDigitsOnly(""));
  EXPECT_TRUE(GoogleSheetsDataLoad::IsDigitsOnly("1200"));
  EXPECT_FALSE(GoogleSheetsDataLoad::IsDigitsOnly("12a"));
  EXPECT_FALSE(GoogleSheetsDataLoad::IsDigitsOnly("-1"));
  engine::GameObject& feature = loaded.scene->CreateObject("Feature");
  // The set holds plain pointers; the scene still owns the object.
  tuning->onOffFeatureSet = {&feature};
  tuning->TurnFeatureOnOff(false);
  EXPECT_FALSE(tuning->adjustSDKOpen);
  EXPECT_FALSE(feature.activeSelf());
  tuning->TurnFeatureOnOff(true);
  EXPECT_TRUE(tuning->adjustSDKOpen);
  EXPECT_TRUE(feature.activeSelf());
}

}  // namespace
