#include "config/google_sheets_data_load.h"

#include <optional>

#include <spdlog/spdlog.h>

#include "config/csv_reader.h"
#include "config/local_copy.h"
#include "core/cash_offer_tables.h"
#include "core/currency.h"
#include "platform/engine/scene.h"
#include "platform/net/http_client.h"
#include "platform/ui/widgets.h"

GoogleSheetsDataLoad* GoogleSheetsDataLoad::instance = nullptr;

namespace {

constexpr double kRetrySeconds = 2;

// A row's columns by letter; reading a missing one ends the sheet (the rows before stay).
struct Columns {
  const std::vector<std::string>& row;
  const std::string* operator[](char letter) const {
    const auto i = static_cast<std::size_t>(letter - 'A');
    return i < row.size() ? &row[i] : nullptr;
  }
};

// The pair of a Level_And_Reward cell: "x,y" split at its first comma, or "x" as (x, x).
std::optional<engine::Vec2> Pair(const std::string& cell, bool split) {
  if (!split) {
    const auto v = core::ParseFloat(cell);
    if (!v) return std::nullopt;
    return engine::Vec2{*v, *v};
  }
  const std::size_t comma = cell.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const auto x = core::ParseFloat(cell.substr(0, comma)), y = core::ParseFloat(cell.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return engine::Vec2{*x, *y};
}

// Whether a text holds a letter: ASCII letters, or any character beyond Latin-1's symbols
// (Vietnamese, Thai and the other scripts the interface uses).
bool HasLetter(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    if (c >= 0xC3) return true;  // lead bytes of U+00C0 and above
  }
  return false;
}

}  // namespace

const std::vector<std::string>& GoogleSheetsDataLoad::SheetNames() {
  static const std::vector<std::string> names{"General_Values", "Regional_Features", "Reward_on_Merges",
                                              "Level_And_Reward", "Spin_Page"};
  return names;
}

GoogleSheetsDataLoad::~GoogleSheetsDataLoad() {
  if (instance == this) instance = nullptr;
}

void GoogleSheetsDataLoad::OnDestroy() {
  if (net::HttpClient* http = services().http)
    for (auto id : pending_) http->Cancel(id);
  pending_.clear();
  if (instance == this) instance = nullptr;
}

void GoogleSheetsDataLoad::Awake() {
  instance = this;
  if (!services().http) return;  // no network in this build of the scene
  for (const auto& sheet : SheetNames()) Download(sheet);
}

void GoogleSheetsDataLoad::Download(const std::string& sheet) {
  net::HttpClient* http = services().http;
  const std::string url = services().tuningBaseUrl + sheet + ".csv";
  const auto id = http->Get(url, [this, sheet](net::HttpResult result) {
    if (!result.ok) {
      spdlog::error("{}: {}", sheet, result.error);
      ++downloadsFailed[sheet];
      if (loadingScreen) loadingScreen->error = true;
      // Real time: a paused game still retries.
      Invoke(
          kRetrySeconds, [this, sheet] { Download(sheet); }, engine::TimeBase::Real);
      return;
    }
    ++downloadsDone[sheet];
    if (loadingScreen) {
      loadingScreen->LoadGame();
      loadingScreen->error = false;
    }
    const std::filesystem::path copy = services().dataDir / (sheet + ".csv");
    std::string why;
    if (const std::optional<std::string> kept = config::KeepLocalCopy(copy, result.body, why)) {
      spdlog::info("tuning sheet {}: read, local copy {}", sheet, copy.string());
      ApplySheet(sheet, *kept);
    } else {
      // The sheet is still good: a folder that cannot hold the copy must not cost the tuning.
      spdlog::error("{}: the local copy {} {}; reading the download itself", sheet, copy.string(), why);
      ApplySheet(sheet, result.body);
    }
  });
  pending_.push_back(id);
}

void GoogleSheetsDataLoad::ApplySheet(const std::string& sheet, const std::string& text) {
  CsvReader reader = CsvReader::FromText(text);
  ApplyRows(sheet, reader);
}

void GoogleSheetsDataLoad::ApplyRows(const std::string& sheet, CsvReader& reader) {
  std::vector<std::string> row;
  core::CashOfferTables* cash = core::CashOfferTables::current;
  for (std::size_t k = 0; reader.Next(row); ++k) {
    const Columns col{row};
    if (sheet == "General_Values") {
      if (k == 0) {
        for (auto* list : {&randomPointsRewarded, &buyablePetLeves, &unlockablePetLevels,
                           &displayPetLevelRanges, &adBuyRates, &boostPetLevels})
          list->clear();
        continue;
      }
      const std::pair<char, std::vector<std::string>*> targets[] = {
          {'B', &randomPointsRewarded},  {'C', &buyablePetLeves}, {'D', &unlockablePetLevels},
          {'E', &displayPetLevelRanges}, {'F', &adBuyRates},      {'G', &boostPetLevels}};
      for (auto [letter, list] : targets) {
        if (!col[letter]) return;
        list->push_back(*col[letter]);
      }
      spdlog::debug("General_Values row {}: boost level {}", k, *col['G']);
      if (!col['H']) return;
      if (k == 1) {
        const auto rate = core::ParseInt32(*col['H']);
        if (!rate) return;
        displayRefreshRate = *rate;
      }
      spdlog::debug("General_Values row {}: display refresh rate {}", k, *col['H']);
    } else if (sheet == "Regional_Features") {
      if (k == 0) countries.clear();
    } else if (sheet == "Reward_on_Merges") {
      if (k == 0) {
        dailyRewardsEarned.clear();
        perMerges.clear();
        continue;
      }
      if (!col['A']) return;
      dailyRewardsEarned.push_back(*col['A']);
      if (!col['B']) return;
      perMerges.push_back(*col['B']);
    } else if (sheet == "Level_And_Reward") {
      if (k == 0) {
        cashRewardAmountRange.clear();
        continue;
      }
      if (!col['A']) return;
      const auto bracket = core::ParseInt32(*col['A']);
      if (!bracket) return;
      cashRewardAmountRange.push_back(*bracket);
      // The pair arrays' length comes from the scene: a longer sheet ends here, after its
      // bracket was appended (offers for such brackets are never made).
      if (!cash || k - 1 >= cash->levelUpRewardRanges.size() || k - 1 >= cash->rewardRanges.size()) return;
      if (!col['B'] || !col['C']) return;
      const bool split = col['B']->find(',') != std::string::npos;
      const auto levelUp = Pair(*col['B'], split), merge = Pair(*col['C'], split);
      if (!levelUp || !merge) return;
      cash->levelUpRewardRanges[k - 1] = *levelUp;
      cash->rewardRanges[k - 1] = *merge;
    } else if (sheet == "Spin_Page") {
      if (k == 0) {
        for (auto* list : {&items, &iPhone1, &iPhone2, &iphone4, &iphone10, &airpod1, &airpod2, &airpod4,
                           &airpod10, &points})
          list->clear();
        continue;
      }
      if (!col['A']) return;
      std::string item = *col['A'];
      if (const std::size_t tilde = item.find('~'); tilde != std::string::npos) {
        const std::size_t next = item.find('~', tilde + 1);
        item = item.substr(tilde + 1, next == std::string::npos ? std::string::npos : next - tilde - 1);
      }
      items.push_back(item);
      const std::pair<char, std::vector<std::string>*> targets[] = {
          {'B', &iPhone1}, {'C', &iPhone2}, {'D', &iphone4},  {'E', &iphone10}, {'F', &airpod1},
          {'G', &airpod2}, {'H', &airpod4}, {'I', &airpod10}, {'J', &points}};
      for (auto [letter, list] : targets) {
        if (!col[letter]) return;
        list->push_back(*col[letter]);
      }
    }
  }
  if (reader.status() == CsvReader::Status::kRowTooLarge)
    spdlog::error("{}: a row is too large; the rest is ignored", sheet);
}

void GoogleSheetsDataLoad::TurnFeatureOnOff(bool onOrOff) {
  adjustSDKOpen = onOrOff;
  for (engine::GameObject* o : onOffFeatureSet)
    if (o) o->SetActive(onOrOff);
}

bool GoogleSheetsDataLoad::IsDigitsOnly(const std::string& str) {
  for (char c : str)
    if (c < '0' || c > '9') return false;
  return true;
}

void GoogleSheetsDataLoad::Update() {
  if (!scene().input().GetKeyDown("F")) return;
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
