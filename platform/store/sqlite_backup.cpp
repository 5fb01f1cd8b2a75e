/*
 * Names, writes, checks and prunes the dated copies kept beside a store file. DailyBackupPath or
 * RollingBackupPath gives a target, WriteBackup fills it through a partial file and a rename,
 * CheckBackup reads a finished copy back, and PruneBackups deletes the older ones. No list of
 * backups is kept between calls: the folder is scanned each time and KindOf recognises the files
 * by name. The names built here and the patterns KindOf accepts must therefore change together, or
 * new backups would be neither listed nor pruned.
 */
#include "platform/store/sqlite_backup.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>

#include "platform/store/sqlite_check.h"
#include "platform/store/sqlite_handle.h"

namespace store::sqlite {

namespace {

namespace fs = std::filesystem;

constexpr char kBackupInfix[] = ".backup-";
constexpr char kPartialSuffix[] = ".partial";
constexpr std::size_t kDateLength = 8;

struct Civil {
  std::chrono::year_month_day date;
  std::chrono::hh_mm_ss<std::chrono::seconds> time;
};

Civil CivilOf(std::int64_t unixSeconds) {
  using namespace std::chrono;
  // Rounding down with floor, not toward zero, keeps the time of day from going negative before
  // 1970: -1 second gives the day before the epoch at 23:59:59.
  const sys_seconds at{seconds(unixSeconds)};
  const sys_days day = floor<days>(at);
  return {year_month_day{day}, hh_mm_ss<seconds>{at - day}};
}

bool AllDigits(std::string_view text) {
  // Empty text is refused explicitly, because all_of answers true for it; a name ending in a bare
  // "-" would otherwise pass as numbered.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

constexpr char kSessionTag[] = "session-";
constexpr char kHourlyTag[] = "hourly-";
// "yyyymmdd-hhmmss"
constexpr std::size_t kDateTimeLength = 15;

// The kind of backup a file's name names, or none when `name` is not one of ours.
std::optional<BackupKind> KindOf(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  std::string_view rest = name.substr(prefix.size());
  // A daily name is exactly eight digits after the prefix. Anything longer must carry a session or
  // hourly tag, so a daily name with "-2" or ".partial" after it is not a backup.
  if (rest.size() == kDateLength && AllDigits(rest)) return BackupKind::kDaily;
  BackupKind kind;
  if (rest.starts_with(kSessionTag)) {
    kind = BackupKind::kSession;
    rest.remove_prefix(std::strlen(kSessionTag));
  } else if (rest.starts_with(kHourlyTag)) {
    kind = BackupKind::kHourly;
    rest.remove_prefix(std::strlen(kHourlyTag));
  } else {
    return std::nullopt;
  }
  // The length is tested first, which keeps the index and both substr calls within the text. For
  // "yyyymmdd-hhmmss-2" the checks take eight digits, the dash, then six digits, and leave "-2"
  // for the test below.
  if (rest.size() < kDateTimeLength || !AllDigits(rest.substr(0, kDateLength)) || rest[kDateLength] != '-' ||
      !AllDigits(rest.substr(kDateLength + 1, kDateTimeLength - kDateLength - 1)))
    return std::nullopt;
  rest.remove_prefix(kDateTimeLength);
  // A second backup of the same second: "-2", "-3"...
  if (!rest.empty() && (rest[0] != '-' || !AllDigits(rest.substr(1)))) return std::nullopt;
  return kind;
}

std::string BackupPrefix(const fs::path& storeFile) {
  return Utf8FileName(storeFile.filename()) + kBackupInfix;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  // Path += appends to the file name itself, where / would add a new path component.
  result += std::string(suffix);
  return result;
}

}  // namespace

std::int64_t UtcDay(std::int64_t unixSeconds) {
  // Integer division truncates toward zero, so a negative remainder means one more day back: -1
  // gives 0 - 1 = -1, while -86400 divides evenly and stays at -1.
  return unixSeconds / 86400 - (unixSeconds % 86400 < 0 ? 1 : 0);
}

std::string UtcDate(std::int64_t unixSeconds) {
  const Civil c = CivilOf(unixSeconds);
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(c.date.year()),
                static_cast<unsigned>(c.date.month()), static_cast<unsigned>(c.date.day()));
  return text;
}

std::string UtcDateTime(std::int64_t unixSeconds) {
  const Civil c = CivilOf(unixSeconds);
  // Room for any long, though the clock's fields are two digits each.
  char text[64];
  std::snprintf(text, sizeof text, "-%02ld%02ld%02ld", static_cast<long>(c.time.hours().count()),
                static_cast<long>(c.time.minutes().count()), static_cast<long>(c.time.seconds().count()));
  return UtcDate(unixSeconds) + text;
}

const char* BackupKindName(BackupKind kind) {
  switch (kind) {
    case BackupKind::kDaily:
      return "daily";
    case BackupKind::kSession:
      return "session";
    case BackupKind::kHourly:
      return "hourly";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

fs::path DailyBackupPath(const fs::path& storeFile, std::int64_t unixSeconds) {
  return WithSuffix(storeFile, std::string(kBackupInfix) + UtcDate(unixSeconds));
}

fs::path RollingBackupPath(const fs::path& storeFile, BackupKind kind, std::int64_t unixSeconds) {
  // UtcDateTime answers "yyyymmdd-hhmmss".
  const std::string stem = std::string(kBackupInfix) +
                           (kind == BackupKind::kHourly ? kHourlyTag : kSessionTag) +
                           UtcDateTime(unixSeconds);
  fs::path candidate = WithSuffix(storeFile, stem);
  std::error_code ec;
  // The error-code form of exists answers false when the check fails, so a name that cannot be
  // checked is taken as free and ends the search.
  for (int n = 2; fs::exists(candidate, ec) && n < 1000; ++n)
    candidate = WithSuffix(storeFile, stem + "-" + std::to_string(n));
  return candidate;
}

namespace {

std::vector<fs::path> List(const fs::path& storeFile, std::optional<BackupKind> only) {
  struct Found {
    fs::path path;
    fs::file_time_type written;
  };
  std::vector<Found> found;
  const std::string prefix = BackupPrefix(storeFile);
  std::error_code ec;
  // With an error code instead of exceptions, a folder that cannot be opened gives an empty list,
  // and an error midway ends the scan with what was found so far.
  for (fs::directory_iterator it(storeFile.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = Utf8FileName(it->path().filename());
    const std::optional<BackupKind> kind = KindOf(name, prefix);
    // An empty `only` lets every kind through.
    if (!kind || (only && *kind != *only)) continue;
    std::error_code timeError;
    if (!it->is_regular_file(timeError)) continue;
    const auto written = fs::last_write_time(it->path(), timeError);
    // A file whose time cannot be read counts as the oldest, so it sorts last and is the first to
    // fall outside the number PruneBackups keeps.
    found.push_back({it->path(), timeError ? fs::file_time_type::min() : written});
  }
  // Most recently written first; the name (its date) breaks ties.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.written != b.written ? a.written > b.written : a.path.filename() > b.path.filename();
  });
  std::vector<fs::path> paths;
  for (Found& f : found) paths.push_back(std::move(f.path));
  return paths;
}

}  // namespace

std::vector<fs::path> ListBackups(const fs::path& storeFile) { return List(storeFile, std::nullopt); }

std::vector<fs::path> ListBackups(const fs::path& storeFile, BackupKind kind) {
  return List(storeFile, kind);
}

// `error` and `code` are written on every failure without a null check, so both must point to
// something; on success they are left untouched.
bool WriteBackup(sqlite3* source, const fs::path& target, std::string* error, int* code) {
  const fs::path partial = WithSuffix(target, kPartialSuffix);
  std::error_code ec;
  // A partial copy left by an earlier run would otherwise be opened as an existing database
  // instead of starting from a new file.
  fs::remove(partial, ec);
  const auto fail = [&](std::string message, int rc) {
    *error = std::move(message);
    *code = rc;
    // Cleanup has its own error code, so a file that is not there or cannot be removed does not
    // alter the failure being reported.
    std::error_code ignored;
    fs::remove(partial, ignored);
    fs::remove(WithSuffix(partial, "-journal"), ignored);
    return false;
  };
  {
    // `copy` lives only inside this block, so it is destroyed before the file is renamed.
    std::string openError;
    Connection copy = Connection::Open(
        partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, &openError);
    if (!copy) return fail("cannot create " + partial.string() + ": " + openError, SQLITE_CANTOPEN);
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", source, "main");
    // SQLite records a failed backup_init on the destination connection, so the message and code
    // are read from `copy`, not from `source`.
    if (!backup) return fail(sqlite3_errmsg(copy.get()), sqlite3_extended_errcode(copy.get()));
    const int stepped = sqlite3_backup_step(backup, -1);  // every page in one step
    // Finish must run whatever the step returned, since it releases the backup object; it also
    // leaves the step's error on the destination, where the code is read next.
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) {
      // The extended code says more than the step's result, so it is preferred; if `copy` reports
      // SQLITE_OK although the step did not finish, the step's own result is used.
      const int rc =
          sqlite3_extended_errcode(copy.get()) != SQLITE_OK ? sqlite3_extended_errcode(copy.get()) : stepped;
      return fail(std::string("copying: ") + sqlite3_errstr(stepped), rc);
    }
    // The copy carries the store's WAL flag; a rollback journal makes it one self-contained file.
    std::string modeError;
    if (copy.Exec("PRAGMA journal_mode = DELETE", &modeError) != SQLITE_OK) {
      return fail("finishing the copy: " + modeError, sqlite3_extended_errcode(copy.get()));
    }
  }
  // The partial file is in the target's folder, so the rename stays within one directory. It
  // replaces a file already at `target`.
  fs::rename(partial, target, ec);
  // A failed rename has no SQLite result of its own, so it is given the same code as a copy that
  // could not be created.
  if (ec) return fail("cannot rename " + partial.string() + ": " + ec.message(), SQLITE_CANTOPEN);
  return true;
}

bool CheckBackup(const fs::path& file, std::string* why) {
  std::string error;
  Connection db = Connection::Open(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, &error);
  if (!db) {
    *why = "it does not open: " + error;
    return false;
  }
  // Closing the last connection to a WAL database normally checkpoints its log into the file; a
  // check should not do that to the backup it reads.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  Entries entries;
  // The entries are read only to reach a verdict and are dropped on return.
  const Reading reading = ReadStoreFile(db.get(), file, &entries);
  if (reading.verdict == Verdict::kUsable) return true;
  *why = reading.verdict == Verdict::kBlank ? "it is empty" : reading.reason;
  return false;
}

void PruneBackups(const fs::path& storeFile, BackupKind kind, std::size_t keep) {
  const std::vector<fs::path> backups = ListBackups(storeFile, kind);
  std::error_code ec;
  // The list is newest first, so with five backups and `keep` 3, indices 3 and 4 are removed; a
  // `keep` of five or more removes nothing. A failed removal is logged and the loop goes on.
  for (std::size_t i = keep; i < backups.size(); ++i) {
    if (!fs::remove(backups[i], ec) || ec) {
      spdlog::warn("store: cannot remove the old backup {}: {}", backups[i].string(), ec.message());
    }
  }
  // Collected first: removing entries while iterating the folder may skip some.
  const std::string prefix = BackupPrefix(storeFile);
  std::vector<fs::path> partials;
  for (fs::directory_iterator it(storeFile.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = Utf8FileName(it->path().filename());
    if (!name.ends_with(kPartialSuffix)) continue;
    const std::string_view copied =
        std::string_view(name).substr(0, name.size() - std::strlen(kPartialSuffix));
    // What precedes ".partial" must itself be a backup name of this store, so other programs'
    // partial files stay. The kind is not compared with `kind`, so a copy still being written for
    // this store would be removed too: prune only when no WriteBackup is running.
    if (KindOf(copied, prefix)) partials.push_back(it->path());
  }
  for (const fs::path& partial : partials) fs::remove(partial, ec);
}

}  // namespace store::sqlite
