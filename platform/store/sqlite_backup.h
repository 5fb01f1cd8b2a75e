#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

namespace store::sqlite {

// Days since 1970-01-01 UTC of a time in seconds since 1970 UTC.
std::int64_t UtcDay(std::int64_t unixSeconds);
// "yyyymmdd" (UTC) of a time in seconds since 1970 UTC.
std::string UtcDate(std::int64_t unixSeconds);
// "yyyymmdd-hhmmss" (UTC) of a time in seconds since 1970 UTC.
std::string UtcDateTime(std::int64_t unixSeconds);

// "<store file>.backup-<yyyymmdd>": the daily backup of the UTC day of `unixSeconds`.
std::filesystem::path DailyBackupPath(const std::filesystem::path& storeFile, std::int64_t unixSeconds);
// The daily backups beside `storeFile`, most recently written first.
std::vector<std::filesystem::path> ListBackups(const std::filesystem::path& storeFile);

// Copies the database open on `source` to `target` with SQLite's online backup. It is written as
// "<target>.partial" and renamed into place, so `target` is either whole or absent, and it is a
// single file that needs no log to be read. On failure sets `error` and `code` (SQLite's result code)
// and leaves nothing behind.
bool WriteBackup(sqlite3* source, const std::filesystem::path& target, std::string* error, int* code);

// Removes all but the `keep` most recently written daily backups beside `storeFile`, and the partial
// copies a crash may have left.
void PruneBackups(const std::filesystem::path& storeFile, std::size_t keep);

}  // namespace store::sqlite
