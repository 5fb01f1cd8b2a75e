#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scene/game_session.h"

class GoogleSheetsDataLoad;
namespace core {
struct CashOfferTables;
}

namespace tune {

// A scratch folder that is removed with its contents when it goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The five sheets as a starting game reads them: a game session on a scratch data folder
// downloads them from the address with the game's own client, reader and sheet rules, and
// its lists are then inspected. The session is kept, so its lists stay readable.
class SheetReading {
 public:
  // Reads the sheets at `baseUrl` (ending with "/") with the game of `assetsDir`; waits at
  // most `wallSeconds` of real time for the downloads.
  SheetReading(const std::string& baseUrl, const std::filesystem::path& assetsDir, double wallSeconds = 20);
  ~SheetReading();
  SheetReading(const SheetReading&) = delete;
  SheetReading& operator=(const SheetReading&) = delete;

  // The game could not start at all (no scene in the assets folder): why.
  const std::string& startError() const { return startError_; }
  // The loader with the lists as the game holds them after the downloads.
  const GoogleSheetsDataLoad& tuning() const { return *tuning_; }
  // The Cash brackets' offer ranges, as the loader filled them.
  const core::CashOfferTables& cashTables() const { return *cash_; }
  // Cat levels of the catalogue, and offer buttons of the quick-buy bar.
  std::size_t catalogueLevels() const { return levels_; }
  std::size_t quickBuyButtons() const { return quickBuy_; }
  // Why a sheet could not be downloaded, by sheet; absent when it arrived.
  const std::map<std::string, std::string>& failures() const { return failures_; }
  // The rows of a downloaded sheet as the game's reader gives them (header first).
  const std::vector<std::vector<std::string>>& rows(const std::string& sheet) const;
  // The row (0 is the header) at which the game stopped reading a sheet, if it did.
  std::optional<std::size_t> endedAt(const std::string& sheet) const;

 private:
  ScratchFolder scratch_;
  std::unique_ptr<scene::GameSession> session_;
  std::string startError_;
  GoogleSheetsDataLoad* tuning_ = nullptr;
  core::CashOfferTables* cash_ = nullptr;
  std::size_t levels_ = 0, quickBuy_ = 0;
  std::map<std::string, std::string> failures_;
  std::map<std::string, std::vector<std::vector<std::string>>> rows_;
};

// The tuning address an argument names: a folder becomes its file:// address, an address is
// taken as it is; either ends with "/".
std::string SheetAddress(const std::string& folderOrUrl);

}  // namespace tune
