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

// The kinds of backup kept beside the store file, the last few of each.
enum class BackupKind {
  kDaily,    // "<store file>.backup-<yyyymmdd>": the first frame of each UTC day of play
  kSession,  // "<store file>.backup-session-<yyyymmdd-hhmmss>[-n]": the store as a session loaded it
  kHourly,   // "<store file>.backup-hourly-<yyyymmdd-hhmmss>[-n]": every hour of play
};

// The kind's name in the log ("daily", "session", "hourly").
const char* BackupKindName(BackupKind kind);

// "<store file>.backup-<yyyymmdd>": the daily backup of the UTC day of `unixSeconds`.
std::filesystem::path DailyBackupPath(const std::filesystem::path& storeFile, std::int64_t unixSeconds);
// A session or hourly backup's name for `unixSeconds` that no file has yet (two in one second
// take "-2", "-3"...).
std::filesystem::path RollingBackupPath(const std::filesystem::path& storeFile, BackupKind kind,
                                        std::int64_t unixSeconds);
// The backups of every kind beside `storeFile`, most recently written first.
std::vector<std::filesystem::path> ListBackups(const std::filesystem::path& storeFile);
// Those of one kind, most recently written first.
std::vector<std::filesystem::path> ListBackups(const std::filesystem::path& storeFile, BackupKind kind);

// Copies the database open on `source` to `target` with SQLite's online backup. It is written as
// "<target>.partial" and renamed into place, so `target` is either whole or absent, and it is a
// single file that needs no log to be read. On failure sets `error` and `code` (SQLite's result code)
// and leaves nothing behind.
bool WriteBackup(sqlite3* source, const std::filesystem::path& target, std::string* error, int* code);

// Whether the backup `file` opens read-only and passes the store's checks; `why` says why not.
bool CheckBackup(const std::filesystem::path& file, std::string* why);

// Removes all but the `keep` most recently written backups of `kind` beside `storeFile`, and the
// partial copies of any kind a crash may have left.
void PruneBackups(const std::filesystem::path& storeFile, BackupKind kind, std::size_t keep);

}  // namespace store::sqlite
