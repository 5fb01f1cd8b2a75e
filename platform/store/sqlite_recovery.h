#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

#include "platform/store/sqlite_rows.h"

struct sqlite3;

namespace store::sqlite {

// A backup that opened and passed the store's checks, with its entries.
struct LoadedBackup {
  // The backup's file.
  std::filesystem::path file;
  // Every entry that loaded from it.
  Entries entries;
};

// The most recently written backup of any kind beside `storeFile` that opens and passes the checks; backups
// that do not are logged and passed over. Nothing if none does.
std::optional<LoadedBackup> LoadNewestBackup(const std::filesystem::path& storeFile);

// The rows salvaged from a damaged store file.
struct Salvage {
  // Every row that read back well.
  Entries entries;
  // SQLite read the whole entries table, so no row was lost and no backup has to fill gaps.
  bool complete = false;
  // Rows read through SQLite in key order, up to the first damaged page.
  std::size_t readInOrder = 0;
  // Rows found only by reading the pages directly.
  std::size_t readFromPages = 0;
  // Rows on damaged pages that could not be read.
  std::size_t unreadable = 0;
};

// Salvages the rows of the damaged store open on `db` (`file`): first through SQLite in key order,
// then, if that stops at damage, from the pages of `pageImage` (a copy made through SQLite, the log's
// frames folded in) or, when that is empty, of the file itself.
Salvage SalvageRows(sqlite3* db, const std::filesystem::path& file, const std::filesystem::path& pageImage);

// Lets SQLite read what it can of a damaged file on `db` (a truncated file is read up to its end).
void AllowReadingDamage(sqlite3* db);

}  // namespace store::sqlite
