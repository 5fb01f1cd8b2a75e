#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"

#include "config/loading_progress.h"

class CsvReader;

// The remote tuning: downloads the five sheets at start (retrying every 2 s of real time),
// keeps a local copy of each, and fills the public lists the rest of the game reads. It also
// holds the switch of the Cash features.
class GoogleSheetsDataLoad : public engine::BehaviourOf<GoogleSheetsDataLoad> {
 public:
  ~GoogleSheetsDataLoad() override;
  static GoogleSheetsDataLoad* instance;

  // Receives a step per downloaded sheet and the connection-error flag.
  config::LoadingProgress* loadingScreen = nullptr;

  // General_Values.
  std::vector<std::string> randomPointsRewarded, buyablePetLeves, unlockablePetLevels, displayPetLevelRanges,
      adBuyRates, boostPetLevels;
  // Seconds between quick-buy refreshes.
  std::int32_t displayRefreshRate = 15;
  // Regional_Features (nothing reads it).
  std::vector<std::string> countries;
  // Reward_on_Merges: rows "a,b" by offers paid today, and "min,max" merges until an offer.
  std::vector<std::string> dailyRewardsEarned, perMerges;
  // Level_And_Reward: Cash balance brackets, ascending.
  std::vector<std::int32_t> cashRewardAmountRange;
  // Spin_Page.
  std::vector<std::string> items, iPhone1, iPhone2, iphone4, iphone10, airpod1, airpod2, airpod4, airpod10,
      points;

  // The Cash features (offers, new-cat pop-up, rate prompt) are on.
  bool adjustSDKOpen = false;
  // The objects of the Cash features, shown and hidden with the switch.
  std::vector<engine::GameObject*> onOffFeatureSet;
  // Interface texts collected by the developer key F.
  std::string Texts;

  // Sets the switch and shows or hides the feature objects.
  void TurnFeatureOnOff(bool onOrOff);
  // Every character is a digit 0-9 (true for the empty text).
  static bool IsDigitsOnly(const std::string& str);
  // Applies one sheet's text, as if it had just been downloaded (tests and the local copy).
  void ApplySheet(const std::string& sheet, const std::string& text);

  // The five sheets, in the order they are requested.
  static const std::vector<std::string>& SheetNames();
  // Downloads that succeeded, by sheet (the driver reports them).
  std::map<std::string, int> downloadsDone;
  std::map<std::string, int> downloadsFailed;
  // The row (0 is the header) at which the last reading of a sheet stopped on a row that does
  // not fit its rule, by sheet; a sheet read to its end has no entry.
  std::map<std::string, std::size_t> sheetEndedAt;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void Download(const std::string& sheet);
  // The sheet rules, row by row; a row that does not fit its rule ends the sheet there.
  void ApplyRows(const std::string& sheet, CsvReader& reader);
  std::vector<std::uint64_t> pending_;
};
