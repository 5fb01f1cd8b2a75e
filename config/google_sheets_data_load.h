#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"

#include "config/loading_progress.h"

// The remote tuning: downloads the five sheets at start (retrying every 2 s of real time),
// keeps a local copy of each, and fills the public lists the rest of the game reads. A sheet
// that failed, or has not arrived within the wait, is read from its last good local copy,
// else from the sheets shipped with the game, so the game opens without its server; the
// server's sheet replaces it when it comes. It also holds the switch of the Cash features.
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
  // Reads one sheet's text into its lists, as a download that arrived would. A text that
  // does not read as that sheet (config::SheetProblem), or whose rows give nothing, leaves
  // the lists as they were: false, with the reason in `why` when given.
  bool ApplySheet(const std::string& sheet, const std::string& text, std::string* why = nullptr);

  // The five sheets, in the order they are requested.
  static const std::vector<std::string>& SheetNames();
  // Downloads that succeeded, by sheet (the driver reports them).
  std::map<std::string, int> downloadsDone;
  // Downloads that failed or whose body was refused, by sheet.
  std::map<std::string, int> downloadsFailed;
  // Why the last download of each sheet failed or was refused.
  std::map<std::string, std::string> lastFailure;
  // Where the lists of each sheet were last read from: "server", "local copy" or "shipped"
  // (a sheet not read yet has the scene's contents and no entry).
  std::map<std::string, std::string> sheetSources;
  // Whether some sheet in use is not the server's; true once, for the one notice to the player.
  bool TakeLastSettingsNotice();
  // The row (0 is the header) at which the last reading of a sheet stopped on a row that does
  // not fit its rule, by sheet; a sheet read to its end has no entry.
  std::map<std::string, std::size_t> sheetEndedAt;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void Download(const std::string& sheet);
  void Arrived(const std::string& sheet, std::string body);
  void Failed(const std::string& sheet, const std::string& why);
  // Reads a sheet that has not counted its loading step from the device, and counts it.
  void FallBack(const std::string& sheet, const std::string& why);
  // Counts the sheet's loading step, once per sheet.
  void CountStep(const std::string& sheet);
  std::vector<std::uint64_t> pending_;
  std::set<std::string> counted_;
  bool told_ = false;
};
