/*
 * Runs a real game session on a temporary data folder, stepping it until each tuning sheet has
 * arrived or failed, or time runs out. It then sorts the sheets into parsed rows, taken from the
 * copies the loader left in that folder, and failure texts. Later calls look things up in those
 * results or in the session's loader. A failed start ends construction early and can leave the
 * loader pointers null, so startError() must be checked before reading through them.
 */
#include "app/tune/sheet_reading.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "config/csv_reader.h"
#include "config/google_sheets_data_load.h"
#include "core/cash_offer_tables.h"
#include "core/game_handler.h"
#include "platform/net/http_client.h"
#include "ui/navigation.h"

namespace tune {

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "purrmerge-tune-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so the pattern must be a mutable string;
  // afterwards it holds the real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder in " + pattern);
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // With an error_code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string SheetAddress(const std::string& folderOrUrl) {
  std::string url = folderOrUrl.find("://") != std::string::npos
                        ? folderOrUrl
                        : net::FileUrl(std::filesystem::path(folderOrUrl) / "");
  // Sheet names are appended directly: a base ending in "v2" without the slash would ask for
  // "v2General_Values.csv".
  if (url.empty() || url.back() != '/') url += '/';
  return url;
}

namespace {

using Clock = std::chrono::steady_clock;

// A failure counts too, or one missing sheet would hold the wait until the deadline.
bool Arrived(const GoogleSheetsDataLoad& tuning, const std::string& sheet) {
  return tuning.downloadsDone.count(sheet) > 0 || tuning.downloadsFailed.count(sheet) > 0;
}

// The error text of one more request for the sheet, for the report (the loader only logs it).
std::string DownloadError(scene::GameSession& session, const std::string& url, Clock::time_point deadline) {
  // Unset until the callback runs, which tells "no answer yet" from the empty text of a success.
  std::optional<std::string> error;
  session.http().Get(url, [&error](net::HttpResult result) { error = result.ok ? "" : result.error; });
  while (!error && Clock::now() < deadline) {
    session.http().Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (!error) return "no answer in time";
  return error->empty() ? "the download failed once, then worked" : *error;
}

}  // namespace

SheetReading::SheetReading(const std::string& baseUrl, const std::filesystem::path& assetsDir,
                           double wallSeconds) {
  scene::SessionDef def;
  def.dataDir = scratch_.path();
  def.assetsDir = assetsDir;
  def.memoryStore = true;
  def.tuningBaseUrl = baseUrl;
  session_ = std::make_unique<scene::GameSession>(def);
  if (!session_->ok()) {
    startError_ = session_->error();
    return;
  }
  tuning_ = GoogleSheetsDataLoad::instance;
  cash_ = core::CashOfferTables::current;
  if (!tuning_ || !cash_) {
    startError_ = "the game's scene has no tuning loader or no Cash offer tables";
    return;
  }
  if (GameHandler::instance) levels_ = GameHandler::instance->catsList.size();
  if (Navigation::instance && Navigation::instance->quickBuyParent)
    quickBuy_ = Navigation::instance->quickBuyParent->childCount();

  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wallSeconds));
  const auto& sheets = GoogleSheetsDataLoad::SheetNames();
  auto allArrived = [&] {
    for (const auto& sheet : sheets)
      if (!Arrived(*tuning_, sheet)) return false;
    return true;
  };
  // A local folder answers within a frame or two; a server takes real time.
  while (!allArrived() && Clock::now() < deadline) {
    session_->Step(1.0 / 60);
    if (!allArrived()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (const auto& sheet : sheets) {
    if (!Arrived(*tuning_, sheet)) {
      failures_[sheet] = "no answer within " + std::to_string(static_cast<int>(wallSeconds)) + " s";
    } else if (tuning_->downloadsDone.count(sheet) == 0) {
      const auto why = tuning_->lastFailure.find(sheet);
      // The repeat request may run five seconds past the deadline: 25 s after the wait began with
      // the default 20, a limit all sheets share.
      failures_[sheet] =
          why != tuning_->lastFailure.end()
              ? why->second
              : DownloadError(*session_, baseUrl + sheet + ".csv", deadline + std::chrono::seconds(5));
    } else {
      // The loader's local copy is what it read.
      try {
        CsvReader reader(scratch_.path() / (sheet + ".csv"));
        std::vector<std::string> row;
        // The entry exists before the first read, so a reader that throws midway leaves the
        // earlier rows beside the failure text.
        auto& rows = rows_[sheet];
        while (reader.Next(row)) rows.push_back(row);
      } catch (const std::exception& e) {
        failures_[sheet] = std::string("its local copy could not be read: ") + e.what();
      }
    }
  }
}

// Members are destroyed in reverse order, so the session ends before its data folder is removed.
SheetReading::~SheetReading() = default;

const std::vector<std::vector<std::string>>& SheetReading::rows(const std::string& sheet) const {
  static const std::vector<std::vector<std::string>> none;
  const auto it = rows_.find(sheet);
  return it == rows_.end() ? none : it->second;
}

// Rows count from 0 here but from 1 in SheetProblem: 11 means spreadsheet row 12.
std::optional<std::size_t> SheetReading::endedAt(const std::string& sheet) const {
  const auto it = tuning_->sheetEndedAt.find(sheet);
  if (it == tuning_->sheetEndedAt.end()) return std::nullopt;
  return it->second;
}

}  // namespace tune
