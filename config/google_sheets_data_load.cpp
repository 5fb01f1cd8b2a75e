/*
 * Loads the tuning sheets into this component and core::CashOfferTables. Awake starts a download
 * per sheet; a body that ApplySheet accepts replaces the values and is kept as a local copy. A
 * failure, or a wait that runs out, falls back to the local copy and then to the shipped one.
 * Failed downloads are retried, so the server's sheet can still replace a fallback later. Through
 * counted_, a sheet advances the loading screen once at most, however often it is read.
 */
#include "config/google_sheets_data_load.h"

#include <optional>

#include <spdlog/spdlog.h>

#include "config/csv_reader.h"
#include "config/local_copy.h"
#include "config/sheet_check.h"
#include "config/sheet_rules.h"
#include "core/cash_offer_tables.h"
#include "platform/engine/scene.h"
#include "platform/net/http_client.h"
#include "platform/ui/widgets.h"

GoogleSheetsDataLoad* GoogleSheetsDataLoad::instance = nullptr;

namespace {

constexpr double kRetrySeconds = 2;

// Whether a text holds a letter: ASCII letters, or any character beyond Latin-1's symbols
// (Vietnamese, Thai and the other scripts the interface uses).
bool HasLetter(const std::string& text) {
  // Works on UTF-8 bytes. Continuation bytes (0x80 to 0xBF) and the lead byte 0xC2 lie below 0xC3,
  // so "°" (C2 B0) is no letter while "é" (C3 A9) is. Signs from U+00C0 up, such as "×" or "…",
  // count as letters too.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    if (c >= 0xC3) return true;  // lead bytes of U+00C0 and above
  }
  return false;
}

}  // namespace

const std::vector<std::string>& GoogleSheetsDataLoad::SheetNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const config::SheetShape& s : config::TuningSheets()) out.emplace_back(s.name);
    return out;
  }();
  return names;
}

GoogleSheetsDataLoad::~GoogleSheetsDataLoad() {
  if (instance == this) instance = nullptr;
}

void GoogleSheetsDataLoad::OnDestroy() {
  // The callbacks hold a bare this, so requests must not outlive the component. Ids are not
  // removed when a request finishes, so Cancel is called for finished ones too.
  if (net::HttpClient* http = services().http)
    for (auto id : pending_) http->Cancel(id);
  pending_.clear();
  if (instance == this) instance = nullptr;
}

void GoogleSheetsDataLoad::Awake() {
  instance = this;
  // Leaves before the timed fallback is set up as well, so without a client Awake reads no copy
  // from the device and the scene's values stay.
  if (!services().http) return;  // no network in this build of the scene
  for (const auto& sheet : SheetNames()) Download(sheet);
  // Real time, as the retries: a game paused behind a pop-up still opens.
  const double wait = services().tuningWaitSeconds;
  Invoke(
      wait,
      [this, wait] {
        for (const auto& sheet : SheetNames()) FallBack(sheet, fmt::format("not arrived within {} s", wait));
      },
      engine::TimeBase::Real);
}

void GoogleSheetsDataLoad::Download(const std::string& sheet) {
  net::HttpClient* http = services().http;
  const std::string url = services().tuningBaseUrl + sheet + ".csv";
  // The callback owns a copy of the name, because the caller's reference may be gone when the
  // answer comes.
  const auto id = http->Get(url, [this, sheet](net::HttpResult result) {
    if (!result.ok) {
      Failed(sheet, result.error);
    } else {
      Arrived(sheet, std::move(result.body));
    }
  });
  pending_.push_back(id);
}

// Each failure schedules one more try, without a limit; the chain ends when a body is accepted.
// FallBack does its work on the first failure and returns at once on later ones.
void GoogleSheetsDataLoad::Failed(const std::string& sheet, const std::string& why) {
  spdlog::error("{}: {}", sheet, why);
  ++downloadsFailed[sheet];
  lastFailure[sheet] = why;
  if (loadingScreen) loadingScreen->error = true;
  FallBack(sheet, why);
  // Real time: a paused game still retries.
  Invoke(
      kRetrySeconds, [this, sheet] { Download(sheet); }, engine::TimeBase::Real);
}

void GoogleSheetsDataLoad::Arrived(const std::string& sheet, std::string body) {
  // A body that is not the sheet (a captive portal's page, half a sheet) is a failed download:
  // it replaces neither the lists nor the last good copy.
  if (std::string why; !ApplySheet(sheet, body, &why)) {
    Failed(sheet, "the answer is not the sheet: " + why);
    return;
  }
  ++downloadsDone[sheet];
  sheetSources[sheet] = "server";
  // Does nothing if a fallback has already counted this sheet; the server's values still replaced
  // the fallback's above.
  CountStep(sheet);
  if (loadingScreen) loadingScreen->error = false;
  const std::filesystem::path copy = services().dataDir / (sheet + ".csv");
  std::string why;
  if (config::KeepLocalCopy(copy, body, why)) {
    spdlog::info("tuning sheet {}: read, local copy {}", sheet, copy.string());
  } else {
    // The sheet is still good: a folder that cannot hold the copy must not cost the tuning.
    spdlog::error("{}: the local copy {} {}; reading the download itself", sheet, copy.string(), why);
  }
}

void GoogleSheetsDataLoad::FallBack(const std::string& sheet, const std::string& why) {
  // A counted sheet has its values already or has run out of copies. Without this check a late
  // timeout could put an old copy over the server's values.
  if (counted_.count(sheet)) return;
  const std::pair<const char*, std::filesystem::path> places[] = {
      {"local copy", services().dataDir / (sheet + ".csv")},
      {"shipped", services().shippedTuningDir / (sheet + ".csv")}};
  std::string problems;
  for (const auto& [source, file] : places) {
    std::string problem;
    const std::optional<std::string> text = config::ReadLocalSheet(file, problem);
    // Either call may leave its reason in problem: the read when there is no text, ApplySheet when
    // it refuses the text. Both end up in the final error line.
    if (text && ApplySheet(sheet, *text, &problem)) {
      spdlog::warn("{}: {}; read from {} ({}) until the server's arrives", sheet, why, file.string(), source);
      sheetSources[sheet] = source;
      CountStep(sheet);
      return;
    }
    problems += fmt::format("; {} {}: {}", source, file.string(), problem);
  }
  spdlog::error(
      "{}: {}, and no copy on the device reads as the sheet{}; the game plays with the scene's values", sheet,
      why, problems);
  // Counted even though nothing was read, so one unreadable sheet does not keep the loading screen
  // short of a step.
  CountStep(sheet);
}

void GoogleSheetsDataLoad::CountStep(const std::string& sheet) {
  if (!counted_.insert(sheet).second) return;
  if (loadingScreen) loadingScreen->LoadGame();
}

// Returns true once at most, when some sheet's values came from a copy. A call that finds only
// server sheets leaves told_ unset, so a later call can still report. Sheets left on the scene's
// values have no entry in sheetSources and do not trigger it.
bool GoogleSheetsDataLoad::TakeLastSettingsNotice() {
  if (told_) return false;
  for (const auto& [sheet, source] : sheetSources)
    if (source != "server") return told_ = true;
  return false;
}

// Reads into a local SheetValues and moves the lists over only after both checks pass, so a
// refused text leaves the lists in use untouched. sheetEndedAt is the exception: it is updated
// before the second check.
bool GoogleSheetsDataLoad::ApplySheet(const std::string& sheet, const std::string& text, std::string* why) {
  if (std::optional<std::string> problem = config::SheetProblem(sheet, text)) {
    if (why) *why = std::move(*problem);
    return false;
  }
  config::SheetValues v;
  core::CashOfferTables* cash = core::CashOfferTables::current;
  if (cash) {
    // Starts from the ranges in use because Level_And_Reward moves these lists back whole;
    // whatever the reading leaves alone keeps its present value.
    v.levelUpRewardRanges = cash->levelUpRewardRanges;
    v.rewardRanges = cash->rewardRanges;
  }
  CsvReader reader = CsvReader::FromText(text);
  config::ReadSheetRows(sheet, reader, v);
  if (!v.stoppedAt.empty())
    spdlog::warn("{}: read up to {}; the rest of the sheet is ignored", sheet, v.stoppedAt);
  if (v.stoppedRow)
    sheetEndedAt[sheet] = *v.stoppedRow;
  else
    sheetEndedAt.erase(sheet);
  // No value read is a refusal only for sheets whose shape says their rows are read; the others
  // pass with none.
  if (v.valuesRead == 0 && config::FindSheet(sheet)->rowsRead) {
    if (why) *why = "no data row fits the sheet (" + v.stoppedAt + ")";
    return false;
  }
  // The whole sheet is read: its lists replace the old ones together.
  if (sheet == "General_Values") {
    randomPointsRewarded = std::move(v.randomPointsRewarded);
    buyablePetLeves = std::move(v.buyablePetLeves);
    unlockablePetLevels = std::move(v.unlockablePetLevels);
    displayPetLevelRanges = std::move(v.displayPetLevelRanges);
    adBuyRates = std::move(v.adBuyRates);
    boostPetLevels = std::move(v.boostPetLevels);
    // A sheet whose first row gives no rate keeps the last good one.
    if (v.displayRefreshRate) displayRefreshRate = *v.displayRefreshRate;
  } else if (sheet == "Regional_Features") {
    countries = std::move(v.countries);
  } else if (sheet == "Reward_on_Merges") {
    dailyRewardsEarned = std::move(v.dailyRewardsEarned);
    perMerges = std::move(v.perMerges);
  } else if (sheet == "Level_And_Reward") {
    cashRewardAmountRange = std::move(v.cashRewardAmountRange);
    if (cash) {
      cash->levelUpRewardRanges = std::move(v.levelUpRewardRanges);
      cash->rewardRanges = std::move(v.rewardRanges);
    }
  } else if (sheet == "Spin_Page") {
    items = std::move(v.items);
    iPhone1 = std::move(v.iPhone1);
    iPhone2 = std::move(v.iPhone2);
    iphone4 = std::move(v.iphone4);
    iphone10 = std::move(v.iphone10);
    airpod1 = std::move(v.airpod1);
    airpod2 = std::move(v.airpod2);
    airpod4 = std::move(v.airpod4);
    airpod10 = std::move(v.airpod10);
    points = std::move(v.points);
  }
  // A sheet without a branch above also ends here and counts as applied, though none of its values
  // is taken over.
  return true;
}

void GoogleSheetsDataLoad::TurnFeatureOnOff(bool onOrOff) {
  adjustSDKOpen = onOrOff;
  for (engine::GameObject* o : onOffFeatureSet)
    if (o) o->SetActive(onOrOff);
}

bool GoogleSheetsDataLoad::IsDigitsOnly(const std::string& str) {
  // An empty text passes as digits; "-5" and "1.5" do not.
  for (char c : str)
    if (c < '0' || c > '9') return false;
  return true;
}

void GoogleSheetsDataLoad::Update() {
  if (!scene().input().GetKeyDown("F")) return;
  // Adds to Texts on every press without clearing it, so a second press repeats the entries.
  // "Level 3" is added as "Level 3|" and a line feed; "1,500" has no letter and is left out.
  for (engine::Text* text : scene().root().GetComponentsInChildren<engine::Text>())
    if (text->enabled && !IsDigitsOnly(text->text) && HasLetter(text->text)) Texts += text->text + "|\n";
}

void GoogleSheetsDataLoad::VisitFields(engine::FieldVisitor& v) {
  engine::RefField(v, "loadingScreen", loadingScreen);
  v.Field("adjustSDKOpen", adjustSDKOpen);
  v.Field("buyablePetLeves", buyablePetLeves);
  v.Field("unlockablePetLevels", unlockablePetLevels);
  v.Field("dailyRewardsEarned", dailyRewardsEarned);
  v.Field("perMerges", perMerges);
  v.Field("cashRewardAmountRange", cashRewardAmountRange);
  v.Field("boostPetLevels", boostPetLevels);
  v.Field("displayRefreshRate", displayRefreshRate);
  v.Field("onOffFeatureSet", onOffFeatureSet);
}
