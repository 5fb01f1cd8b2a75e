#include "platform/store/sqlite_store_file.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/store/save_problem.h"
#include "platform/store/sqlite_backup.h"
#include "platform/store/sqlite_check.h"
#include "platform/store/sqlite_recovery.h"

namespace store::sqlite {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};
// Beside a moved-aside file: what SQLite could read of it, copied before the move.
constexpr char kReadableCopySuffix[] = ".backup";

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += std::string(suffix);
  return result;
}

bool AnyCompanionExists(const fs::path& file) {
  std::error_code ec;
  for (const char* suffix : kCompanionSuffixes) {
    if (fs::exists(WithSuffix(file, suffix), ec)) return true;
  }
  return false;
}

bool NameTaken(const fs::path& file) {
  std::error_code ec;
  return fs::exists(file, ec) || ec || AnyCompanionExists(file) ||
         fs::exists(WithSuffix(file, kReadableCopySuffix), ec);
}

// "<file>.damaged-<UTC time>[-n]" that neither exists nor has companions; empty if none is free.
fs::path FreeAsideName(const fs::path& file, std::int64_t unixSeconds) {
  const std::string stamp = UtcDateTime(unixSeconds);
  for (int n = 1; n <= 1000; ++n) {
    std::string suffix = ".damaged-" + stamp;
    if (n > 1) suffix.append("-").append(std::to_string(n));
    fs::path candidate = WithSuffix(file, suffix);
    if (!NameTaken(candidate)) return candidate;
  }
  spdlog::error("store: found no free name to move {} aside", file.string());
  return {};
}

// Moves `file` and its companions to `target` (companions keep their suffix).
bool MoveTo(const fs::path& file, const fs::path& target) {
  std::error_code ec;
  if (fs::exists(file, ec)) {
    fs::rename(file, target, ec);
    if (ec) {
      spdlog::error("store: cannot move {} to {}: {}", file.string(), target.string(), ec.message());
      return false;
    }
  }
  for (const char* suffix : kCompanionSuffixes) {
    const fs::path from = WithSuffix(file, suffix);
    if (!fs::exists(from, ec)) continue;
    const fs::path to = WithSuffix(target, suffix);
    fs::rename(from, to, ec);
    if (ec) {
      spdlog::error("store: cannot move {} to {}: {}", from.string(), to.string(), ec.message());
      return false;
    }
  }
  return true;
}

bool CreateSchema(const Connection& db, std::string* error, SqliteFailure* failure) {
  const std::string sql =
      "BEGIN IMMEDIATE;"
      "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
      "PRAGMA application_id = " +
      std::to_string(kApplicationId) + ";PRAGMA user_version = " + std::to_string(kSchemaVersion) +
      ";COMMIT;";
  if (db.Exec(sql.c_str(), error) == SQLITE_OK) return true;
  *failure = FailureOf(db.get());
  db.Exec("ROLLBACK");
  return false;
}

// Settings of a connection that writes: WAL so commits append to the log, synchronous NORMAL so a
// frame's commit does not wait for the disk to sync (Flush asks for that explicitly).
bool PrepareForWriting(Connection& db, std::string* error, SqliteFailure* failure) {
  int rc = SQLITE_OK;
  Statement mode = Statement::Prepare(db.get(), "PRAGMA journal_mode = WAL", false, &rc);
  if (!mode || (rc = sqlite3_step(mode.get())) != SQLITE_ROW) {
    *error = sqlite3_errmsg(db.get());
    *failure = FailureOf(db.get());
    return false;
  }
  const std::string journal = ColumnText(mode.get(), 0);
  if (journal != "wal") spdlog::warn("store: the store file is in journal mode '{}' instead of WAL", journal);
  mode.Finalize();
  if (db.Exec("PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = 4194304;", error) != SQLITE_OK) {
    *failure = FailureOf(db.get());
    return false;
  }
  // The file is ours now: closing may checkpoint it and remove the log.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return true;
}

void KeepLogOnClose(Connection& db) {
  // Until the file is known to be ours, closing must leave its log exactly as it was.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
}

Connection OpenConnection(const fs::path& file, int flags, std::string* error, SqliteFailure* failure) {
  Connection db = Connection::Open(file, flags | SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, error,
                                   &failure->code, &failure->systemError);
  if (db) KeepLogOnClose(db);
  return db;
}

// A "file:" URI of `file` with `query`; every byte outside the unreserved set is percent-encoded.
std::string FileUri(const fs::path& file, std::string_view query) {
  std::string uri = "file:";
  for (const char c : Utf8FileName(file)) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
      uri += c;
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      uri += escaped;
    }
  }
  return uri + "?" + std::string(query);
}

// Whether a write-ahead log beside `file` holds anything (a crash left frames in it).
bool LogHasFrames(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(WithSuffix(file, "-wal"), ec);
  return !ec && size > 0;
}

// Whether SQLite gets at the file's contents, damaged or not (no lock, permission or log problem).
bool Readable(sqlite3* db) {
  int rc = SQLITE_OK;
  Statement statement = Statement::Prepare(db, "PRAGMA schema_version", false, &rc);
  if (statement) rc = sqlite3_step(statement.get());
  const int primary = rc & 0xff;
  return rc == SQLITE_ROW || primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Reads a file that cannot be written. A WAL file normally needs its index (-shm) beside it, which a
// read-only folder or a full disk cannot take; `allowWithoutLog` then reads the file alone, without
// the log's frames (all there is after a clean close).
Connection OpenReadOnly(const fs::path& file, bool allowWithoutLog, bool* withoutLog, std::string* error) {
  const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  *withoutLog = false;
  Connection db = Connection::Open(FileUri(file, "mode=ro"), flags, error);
  if (db) {
    KeepLogOnClose(db);
    if (Readable(db.get()) || !allowWithoutLog) return db;
    db.Close();
  }
  if (!allowWithoutLog) return db;
  db = Connection::Open(FileUri(file, "immutable=1"), flags, error);
  if (db) {
    KeepLogOnClose(db);
    *withoutLog = true;
  }
  return db;
}

// Whether the file could not be read because another connection holds a lock on it.
bool IsLocked(const Reading& reading) {
  const int primary = reading.failure.code & 0xff;
  return reading.verdict == Verdict::kUnavailable && (primary == SQLITE_BUSY || primary == SQLITE_LOCKED);
}

bool StartNewStore(const fs::path& file, OpenedFile* result) {
  std::string error;
  SqliteFailure failure{SQLITE_CANTOPEN, 0};
  Connection db = OpenConnection(file, SQLITE_OPEN_CREATE, &error, &failure);
  if (!db || !PrepareForWriting(db, &error, &failure) || !CreateSchema(db, &error, &failure)) {
    result->saveProblem = PlainSaveProblem(failure, file.parent_path());
    spdlog::error("store: cannot create {} ({}: {}); progress will not be saved this session", file.string(),
                  result->saveProblem, error);
    db.Close();
    std::error_code ec;
    if (fs::exists(file, ec) && fs::file_size(file, ec) == 0) fs::remove(file, ec);  // do not leave a husk
    return false;
  }
  result->db = std::move(db);
  return true;
}

// Adds the newest usable backup's entries for the keys `entries` lacks. Answers how many, and the backup.
std::pair<std::size_t, fs::path> FillFromBackup(const fs::path& file, Entries* entries) {
  std::optional<LoadedBackup> backup = LoadNewestBackup(file);
  if (!backup) return {0, {}};
  std::size_t added = 0;
  for (auto& [key, value] : backup->entries) {
    if (entries->try_emplace(key, std::move(value)).second) ++added;
  }
  return {added, backup->file};
}

// The store file cannot be used at all: the game plays from the newest backup, in memory.
void PlayFromBackup(const fs::path& file, OpenedFile* result) {
  result->entries.clear();
  const auto [count, backup] = FillFromBackup(file, &result->entries);
  if (backup.empty()) {
    spdlog::error("store: no backup of {} opens either; starting with an empty store", file.string());
  } else {
    spdlog::error("store: playing from the backup {} ({} entries) until {} can be used again",
                  backup.string(), count, file.string());
  }
}

// A damaged or foreign file: salvage what it holds, fill the gaps from the newest backup, move the
// file aside and write what was kept into a new store file.
void Replace(Connection db, const Reading& reading, bool canWrite, const fs::path& file,
             std::int64_t unixSeconds, OpenedFile* result) {
  result->entries.clear();
  const fs::path target = canWrite ? FreeAsideName(file, unixSeconds) : fs::path();
  AllowReadingDamage(db.get());
  // A foreign file is whole: moving it keeps it. Of a damaged one, SQLite's reading is worth a copy.
  fs::path readableCopy;
  if (!target.empty() && reading.verdict == Verdict::kDamaged) {
    readableCopy = WithSuffix(target, kReadableCopySuffix);
    std::string error;
    int code = SQLITE_OK;
    if (!WriteBackup(db.get(), readableCopy, &error, &code)) {
      spdlog::warn("store: SQLite could not copy {} before it is moved aside ({})", file.string(), error);
      readableCopy.clear();
    }
  }
  Salvage salvage;
  if (reading.verdict == Verdict::kDamaged) salvage = SalvageRows(db.get(), file, readableCopy);
  db.Close();
  result->entries = std::move(salvage.entries);
  const auto [fromBackup, backup] =
      salvage.complete ? std::pair<std::size_t, fs::path>{} : FillFromBackup(file, &result->entries);

  fs::path source = file;
  if (target.empty() || !MoveTo(file, target)) {
    if (result->saveProblem.empty()) result->saveProblem = "the damaged save file cannot be replaced";
    spdlog::error(
        "store: {} is damaged or not ours ({}) and cannot be moved aside; progress will not be saved",
        file.string(), reading.reason);
  } else {
    source = target;
    result->setAside = target;
    spdlog::error(
        "store: {} is damaged or not ours ({}); kept it as {}{}", file.string(), reading.reason,
        target.string(),
        readableCopy.empty() ? "" : " and what SQLite could read of it as " + readableCopy.string());
    if (StartNewStore(file, result)) result->entriesToWrite = !result->entries.empty();
  }

  const std::size_t salvaged = salvage.readInOrder + salvage.readFromPages;
  if (salvage.complete) {
    spdlog::error("store: kept all {} entries of {}", salvaged, source.string());
  } else if (salvaged + fromBackup == 0) {
    spdlog::error(
        "store: nothing could be salvaged from {} and no backup opens; starting with an empty store",
        source.string());
  } else {
    spdlog::error(
        "store: kept {} entries: {} salvaged from {} ({} read in order, {} from its pages, {} "
        "unreadable), {} from the backup {}",
        salvaged + fromBackup, salvaged, source.string(), salvage.readInOrder, salvage.readFromPages,
        salvage.unreadable, fromBackup, backup.empty() ? std::string("(none opens)") : backup.string());
  }
}

}  // namespace

fs::path MoveAside(const fs::path& file, std::int64_t unixSeconds) {
  fs::path target = FreeAsideName(file, unixSeconds);
  if (target.empty() || !MoveTo(file, target)) return {};
  return target;
}

OpenedFile OpenStoreFile(const fs::path& file, std::int64_t unixSeconds, std::chrono::milliseconds lockWait) {
  OpenedFile result;
  const fs::path folder = file.parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    result.saveProblem = "the save folder cannot be created";
    spdlog::error("store: cannot create the folder of {} ({}); progress will not be saved this session",
                  file.string(), ec.message());
    return result;
  }
  if (fs::is_directory(file, ec)) {
    result.saveProblem = "a folder is in the save file's place";
    spdlog::error("store: {} is a folder; left it untouched, progress will not be saved this session",
                  file.string());
    PlayFromBackup(file, &result);
    return result;
  }

  if (!fs::exists(file, ec)) {
    // A log without its database would be replayed into the new file: keep it aside instead.
    const bool lostFile = AnyCompanionExists(file);
    if (lostFile) {
      result.setAside = MoveAside(file, unixSeconds);
      if (result.setAside.empty()) {
        result.saveProblem = "the save file's old log cannot be moved";
        spdlog::error("store: {} has leftover log files that cannot be moved; progress will not be saved",
                      file.string());
        PlayFromBackup(file, &result);
        return result;
      }
      spdlog::warn("store: {} was missing but its log files were there; kept them as {}-*", file.string(),
                   result.setAside.string());
    }
    if (StartNewStore(file, &result) && lostFile) {
      const auto [count, backup] = FillFromBackup(file, &result.entries);
      result.entriesToWrite = count > 0;
      if (count > 0) spdlog::error("store: restored {} entries from the backup {}", count, backup.string());
    }
    return result;
  }

  std::string error;
  SqliteFailure failure;
  Connection db = OpenConnection(file, 0, &error, &failure);
  if (!db) {
    result.saveProblem = PlainSaveProblem(failure, folder);
    spdlog::error("store: cannot open {} ({}); left it untouched, progress will not be saved this session",
                  file.string(), error);
    PlayFromBackup(file, &result);
    return result;
  }
  Reading reading = ReadStoreFile(db.get(), file, &result.entries);
  // Another program holds the file (a backup tool, a viewer): a session started without it could
  // never save, so it is given a while to let go.
  if (IsLocked(reading) && lockWait.count() > 0) {
    spdlog::warn("store: another program is using {}; waiting up to {} ms for it to let go", file.string(),
                 lockWait.count());
    const auto until = std::chrono::steady_clock::now() + lockWait;
    while (IsLocked(reading) && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      result.entries.clear();
      reading = ReadStoreFile(db.get(), file, &result.entries);
    }
    if (!IsLocked(reading)) spdlog::info("store: {} is free again", file.string());
  }
  bool canWrite = true;
  if (reading.verdict == Verdict::kUnavailable) {
    // SQLite could not read it for writing (a read-only folder or a full disk cannot take the log's
    // index): read it read-only, and play from it. While another program holds a lock the file may be
    // changing: it is then not read around the lock.
    const bool locked = IsLocked(reading);
    bool withoutLog = false;
    std::string readOnlyError;
    Connection readOnly = OpenReadOnly(file, !locked, &withoutLog, &readOnlyError);
    if (readOnly) {
      Entries entries;
      const Reading second = ReadStoreFile(readOnly.get(), file, &entries);
      if (second.verdict != Verdict::kUnavailable) {
        result.saveProblem = PlainSaveProblem(reading.failure, folder);
        if (withoutLog && LogHasFrames(file)) {
          spdlog::warn(
              "store: read {} without its log, which cannot be opened here; the last changes before "
              "a crash may be missing",
              file.string());
        }
        db = std::move(readOnly);
        reading = second;
        result.entries = std::move(entries);
        canWrite = false;
      }
    }
  } else if (reading.verdict != Verdict::kBlank && sqlite3_db_readonly(db.get(), "main") == 1) {
    result.saveProblem = PlainSaveProblem({SQLITE_READONLY, 0}, folder);
    canWrite = false;
  }

  switch (reading.verdict) {
    case Verdict::kUsable:
      if (!canWrite) {
        spdlog::error(
            "store: {} can be read but not written ({}); playing from it, progress will not be saved "
            "this session",
            file.string(), result.saveProblem);
        return result;
      }
      if (!PrepareForWriting(db, &error, &failure)) {
        result.saveProblem = PlainSaveProblem(failure, folder);
        spdlog::error("store: cannot write {} ({}); progress will not be saved this session", file.string(),
                      error);
        return result;
      }
      result.db = std::move(db);
      return result;
    case Verdict::kBlank: {
      result.entries.clear();
      if (sqlite3_db_readonly(db.get(), "main") == 1 || !canWrite) {
        if (result.saveProblem.empty()) result.saveProblem = PlainSaveProblem({SQLITE_READONLY, 0}, folder);
        spdlog::error("store: {} is empty and cannot be written ({})", file.string(), result.saveProblem);
        PlayFromBackup(file, &result);
        return result;
      }
      if (!PrepareForWriting(db, &error, &failure) || !CreateSchema(db, &error, &failure)) {
        result.saveProblem = PlainSaveProblem(failure, folder);
        spdlog::error("store: cannot set up {} ({}); progress will not be saved this session", file.string(),
                      error);
        PlayFromBackup(file, &result);
        return result;
      }
      result.db = std::move(db);
      // An empty file where backups exist lost its contents: take them back.
      const auto [count, backup] = FillFromBackup(file, &result.entries);
      result.entriesToWrite = count > 0;
      if (count > 0) {
        spdlog::error("store: {} was empty; restored {} entries from the backup {}", file.string(), count,
                      backup.string());
      }
      return result;
    }
    case Verdict::kUnavailable:
      result.entries.clear();
      result.saveProblem = PlainSaveProblem(reading.failure, folder);
      spdlog::error("store: cannot read {} ({}); left it untouched, progress will not be saved this session",
                    file.string(), reading.reason);
      PlayFromBackup(file, &result);
      return result;
    case Verdict::kDamaged:
    case Verdict::kForeign:
      break;
  }
  Replace(std::move(db), reading, canWrite, file, unixSeconds, &result);
  return result;
}

}  // namespace store::sqlite
