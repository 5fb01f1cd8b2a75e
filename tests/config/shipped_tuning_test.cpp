// The tuning sheets the game ships with: every list has an entry, in the form its reader parses,
// at every position the game can read.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/google_sheets_data_load.h"
#include "config/sheet_check.h"
#include "core/currency.h"
#include "platform/store/key_value_store.h"
#include "scene/game_components.h"
#include "scene/scene_loader.h"

namespace {

constexpr int kLevels = 52;  // cat levels of the shipped catalogue

std::string Read(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The offline reward and the spin points: one expansion of a suffix form, then digits only.
std::optional<core::Amount> Points(std::string text) {
  const std::pair<const char*, const char*> forms[] = {{".0K", "000"},
                                                       {".0M", "000000"},
                                                       {".0B", "000000000"},
                                                       {".0T", "000000000000"},
                                                       {"T", "000000000000"}};
  for (auto [form, zeros] : forms)
    if (const auto at = text.find(form); at != std::string::npos) {
      text.replace(at, std::string(form).size(), zeros);
      break;
    }
  return core::ParseAmount(text);
}

class ShippedTuning : public ::testing::Test {
 protected:
  ShippedTuning() {
    services.store = &store;
    scene::RegisterGameComponents(registry);
    loaded = scene::LoadScene(
        nlohmann::json::parse(
            R"({"objects": [{"name": "Tuning", "components": [{"type": "GoogleSheetsDataLoad"}]}]})"),
        services, registry);
    loaded.scene->Begin();
    tuning = GoogleSheetsDataLoad::instance;
    tuning->ApplySheet("General_Values", Read(PURRMERGE_SOURCE_ASSETS "/tuning/General_Values.csv"));
  }
  store::MemoryStore store;
  engine::Services services;
  engine::ComponentRegistry registry;
  scene::LoadResult loaded;
  GoogleSheetsDataLoad* tuning = nullptr;
};

TEST_F(ShippedTuning, GeneralValuesCoversEveryPositionInTheFormItsReaderParses) {
  // The offline reward and the spin points: at the highest level itself (1 to 52; 1 also
  // when it was never stored), a positive amount growing with the level.
  ASSERT_GE(tuning->randomPointsRewarded.size(), static_cast<std::size_t>(kLevels + 1));
  core::Amount before = 0;
  for (int level = 1; level <= kLevels; ++level) {
    const auto points = Points(tuning->randomPointsRewarded[static_cast<std::size_t>(level)]);
    ASSERT_TRUE(points) << "level " << level << ": " << tuning->randomPointsRewarded[level];
    EXPECT_GT(*points, before) << "level " << level;
    before = *points;
  }
  // The shop rows a new highest cat at catalogue position 1 to 51 opens (levels 2 to 52).
  for (int p = 1; p < kLevels; ++p) {
    SCOPED_TRACE("new cat at position " + std::to_string(p));
    ASSERT_LT(static_cast<std::size_t>(p), tuning->buyablePetLeves.size());
    ASSERT_LT(static_cast<std::size_t>(p), tuning->unlockablePetLevels.size());
    const auto buyable = core::ParseInt32(tuning->buyablePetLeves[p]);
    const auto unlockable = core::ParseInt32(tuning->unlockablePetLevels[p]);
    ASSERT_TRUE(buyable && unlockable);
    EXPECT_GE(*buyable, 1);
    EXPECT_LE(*unlockable, p + 1) << "no level above the new one";
    // A buyable level was offered for unlocking first, or the shop would still mask it.
    EXPECT_LE(*buyable, *unlockable);
  }
  // The quick-buy bar and the new-cat pop-up at the announced position 0 to 51: a range a,b
  // whose refresh draw (a - 1 <= k < b) and pop-up draw (a <= k < b) both hold a cat.
  for (int s = 0; s < kLevels; ++s) {
    SCOPED_TRACE("announced position " + std::to_string(s));
    ASSERT_LT(static_cast<std::size_t>(s), tuning->displayPetLevelRanges.size());
    ASSERT_LT(static_cast<std::size_t>(s), tuning->adBuyRates.size());
    const auto range = core::ParsePair(tuning->displayPetLevelRanges[s]);
    ASSERT_TRUE(range) << tuning->displayPetLevelRanges[s];
    EXPECT_GE(range->first, 1);
    EXPECT_LT(range->first, range->second) << "the pop-up's draw would be empty";
    EXPECT_LE(range->second, kLevels);
    const auto rate = core::ParseFloat(tuning->adBuyRates[s]);
    ASSERT_TRUE(rate) << tuning->adBuyRates[s];
    EXPECT_GT(*rate, 0) << "a chance, not a percentage";
    EXPECT_LT(*rate, 1) << "a chance, not a percentage";
  }
  // The cat shower at the highest level 1 to 52 (position level - 1): above the gift's level 1.
  for (int level = 1; level <= kLevels; ++level) {
    ASSERT_LT(static_cast<std::size_t>(level - 1), tuning->boostPetLevels.size());
    const auto shower = core::ParseInt32(tuning->boostPetLevels[level - 1]);
    ASSERT_TRUE(shower) << "level " << level;
    EXPECT_GE(*shower, 2) << "level " << level;
    EXPECT_LE(*shower, kLevels) << "level " << level;
  }
  EXPECT_GE(tuning->displayRefreshRate, 1);
}

// The shipped sheets are what the game falls back on without its server: each must pass the
// check a download passes.
TEST(ShippedSheets, EachReadsAsItsSheet) {
  for (const config::SheetShape& sheet : config::TuningSheets()) {
    const std::string name(sheet.name);
    EXPECT_EQ(config::SheetProblem(name, Read(PURRMERGE_SOURCE_ASSETS "/tuning/" + name + ".csv")),
              std::nullopt)
        << name;
  }
}

}  // namespace
