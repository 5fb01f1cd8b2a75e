#include "platform/store/sqlite_recovery.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/store/sqlite_backup.h"
#include "platform/store/sqlite_check.h"
#include "platform/store/sqlite_handle.h"
#include "platform/store/sqlite_page_salvage.h"

namespace store::sqlite {

namespace {

namespace fs = std::filesystem;

// Far beyond any store the game writes; a larger file in its place is not read whole into memory.
constexpr std::uintmax_t kMaxSalvageBytes = 256 << 20;

std::string ReadFilePrefix(const fs::path& file, std::uintmax_t limit) {
  std::error_code ec;
  const std::uintmax_t size = std::min(fs::file_size(file, ec), limit);
  std::ifstream in(file, std::ios::binary);
  std::string bytes;
  if (ec || !in) return bytes;
  bytes.resize(static_cast<std::size_t>(size));
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

}  // namespace

void AllowReadingDamage(sqlite3* db) {
  sqlite3_exec(db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
}

std::optional<LoadedBackup> LoadNewestBackup(const fs::path& storeFile) {
  for (const fs::path& backup : ListBackups(storeFile)) {
    std::string error;
    Connection db = Connection::Open(backup, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, &error);
    if (!db) {
      spdlog::warn("store: cannot open the backup {} ({}); trying an older one", backup.string(), error);
      continue;
    }
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    LoadedBackup loaded{backup, {}};
    const Reading reading = ReadStoreFile(db.get(), backup, &loaded.entries);
    if (reading.verdict != Verdict::kUsable) {
      spdlog::warn("store: the backup {} does not pass the checks ({}); trying an older one", backup.string(),
                   reading.verdict == Verdict::kBlank ? "it is empty" : reading.reason);
      continue;
    }
    return loaded;
  }
  return std::nullopt;
}

Salvage SalvageRows(sqlite3* db, const fs::path& file, const fs::path& pageImage) {
  Salvage salvage;
  const std::string bytes = ReadFilePrefix(file, kMaxSalvageBytes);
  // SQLite reads a page cut short as if the rest were zeros: a cut file is read from its own bytes only.
  const bool cut = EndsInsideAPage(bytes);
  if (!cut) {
    AllowReadingDamage(db);
    salvage.complete = LoadEntries(db, file, &salvage.entries).verdict == Verdict::kUsable;
    salvage.readInOrder = salvage.entries.size();
    if (salvage.complete) return salvage;
  }
  PageSalvage pages =
      SalvagePages(cut || pageImage.empty() ? bytes : ReadFilePrefix(pageImage, kMaxSalvageBytes));
  if (cut && !pageImage.empty()) {
    // The file's own bytes miss what its log held (a crash left frames in it): SQLite's copy has
    // those pages whole, and every other page but the one cut through.
    fs::path log = file;
    log += "-wal";
    PageSalvage folded = SalvagePages(BlankCutPage(bytes, ReadFilePrefix(pageImage, kMaxSalvageBytes),
                                                   ReadFilePrefix(log, kMaxSalvageBytes)));
    // The log's pages are newer than the file's: its rows win, the file's fill the rest.
    for (auto& [key, value] : pages.entries) folded.entries.try_emplace(key, std::move(value));
    folded.unreadableRows = std::min(folded.unreadableRows, pages.unreadableRows);
    pages = std::move(folded);
  }
  salvage.unreadable = pages.unreadableRows;
  for (auto& [key, value] : pages.entries) {
    // What SQLite read is the live row; a page read directly only adds rows SQLite could not reach.
    if (salvage.entries.try_emplace(key, std::move(value)).second) ++salvage.readFromPages;
  }
  return salvage;
}

}  // namespace store::sqlite
