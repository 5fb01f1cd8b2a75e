#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

class CsvReader;

namespace config {

// What one sheet's rows give, read aside so that the lists the game reads are replaced only
// once the whole sheet has been read. Each field has the name of the list it replaces; only
// the ones of the sheet read are filled.
struct SheetValues {
  // General_Values.
  std::vector<std::string> randomPointsRewarded, buyablePetLeves, unlockablePetLevels, displayPetLevelRanges,
      adBuyRates, boostPetLevels;
  // Read from the first data row only; unset when that row did not give it.
  std::optional<std::int32_t> displayRefreshRate;
  // Regional_Features (cleared, never filled).
  std::vector<std::string> countries;
  // Reward_on_Merges.
  std::vector<std::string> dailyRewardsEarned, perMerges;
  // Level_And_Reward: the brackets, and the Cash offer pairs by data row. The caller fills
  // the pair arrays with the ones in use: their length limits the rows, and positions the
  // sheet does not reach keep what they held.
  std::vector<std::int32_t> cashRewardAmountRange;
  std::vector<engine::Vec2> levelUpRewardRanges, rewardRanges;
  // Spin_Page.
  std::vector<std::string> items, iPhone1, iPhone2, iphone4, iphone10, airpod1, airpod2, airpod4, airpod10,
      points;

  // How many values the rows gave; 0 when not even the first data row gave one.
  std::size_t valuesRead = 0;
  // Where and why the reading stopped before the end, as "row 3: no column H"; empty when it
  // went to the end.
  std::string stoppedAt;
  // The row (0 is the header) at which the reading stopped; unset when it went to the end.
  std::optional<std::size_t> stoppedRow;
};

// Walks `reader` (the whole sheet, header row first) with the rules of the sheet `sheet`
// into `into`. A row that does not fit its rule (a column missing, a word where a number
// goes, a comma in B but none in C, a row past the pair arrays) ends the reading there; the
// rows before it stay.
void ReadSheetRows(std::string_view sheet, CsvReader& reader, SheetValues& into);

}  // namespace config
