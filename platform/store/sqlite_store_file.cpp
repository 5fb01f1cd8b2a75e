#include "platform/store/sqlite_store_file.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

namespace store::sqlite {

namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, Value, std::less<>>;

constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

enum class Verdict {
  kUsable,       // our store: entries loaded
  kBlank,        // a database without any table: becomes our store
  kDamaged,      // not SQLite, corrupt, or another program's database: move it aside
  kUnavailable,  // could not be read (locked, I/O error): leave it alone
};

struct Reading {
  Verdict verdict = Verdict::kUsable;
  std::string reason;
};

Reading Failed(int rc, sqlite3* db, std::string_view what) {
  const int primary = rc & 0xff;
  const bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
  return {damaged ? Verdict::kDamaged : Verdict::kUnavailable, std::string(what) + ": " + sqlite3_errmsg(db)};
}

Reading Damaged(std::string reason) { return {Verdict::kDamaged, std::move(reason)}; }

// Keys go into logs (values never do); control and non-ASCII bytes are escaped so a key cannot
// break the log line, and long keys are cut.
std::string LoggableKey(std::string_view key) {
  constexpr std::size_t kMaxLength = 80;
  std::string out;
  for (const char c : key.substr(0, kMaxLength)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f || c == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  if (key.size() > kMaxLength) out += "...";
  return out;
}

std::string UtcStamp() {
  using namespace std::chrono;
  const auto now = floor<seconds>(system_clock::now());
  const auto day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss time{now - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02u%02u-%02ld%02ld%02ld", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                static_cast<long>(time.seconds().count()));
  return text;
}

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
  return fs::exists(file, ec) || ec || AnyCompanionExists(file);
}

// Runs a statement that answers one integer (an integer pragma).
Reading ReadInteger(sqlite3* db, const char* sql, sqlite3_int64* out) {
  int rc = SQLITE_OK;
  Statement statement = Statement::Prepare(db, sql, false, &rc);
  if (!statement) return Failed(rc, db, "cannot read its header");
  rc = sqlite3_step(statement.get());
  if (rc != SQLITE_ROW) return Failed(rc, db, "cannot read its header");
  *out = sqlite3_column_int64(statement.get(), 0);
  return {};
}

Reading QuickCheck(sqlite3* db) {
  int rc = SQLITE_OK;
  Statement statement = Statement::Prepare(db, "PRAGMA quick_check", false, &rc);
  if (!statement) return Failed(rc, db, "cannot read it");
  int rows = 0;
  std::string first;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    if (rows++ == 0) first = ColumnText(statement.get(), 0);
  }
  if (rc != SQLITE_DONE) return Failed(rc, db, "integrity check failed");
  if (rows != 1 || first != "ok") return Damaged("integrity check: " + first.substr(0, 200));
  return {};
}

// The file must hold our entries table and nothing else; a database without any table is blank.
Reading CheckShape(sqlite3* db) {
  int rc = SQLITE_OK;
  Statement objects = Statement::Prepare(db, "SELECT type, name FROM sqlite_master", false, &rc);
  if (!objects) return Failed(rc, db, "cannot read its schema");
  bool hasEntries = false;
  int count = 0;
  std::string stranger;
  while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
    ++count;
    const std::string type = ColumnText(objects.get(), 0);
    const std::string name = ColumnText(objects.get(), 1);
    if (type == "table" && name == "entries") {
      hasEntries = true;
    } else if (!name.starts_with("sqlite_") &&
               stranger.empty()) {  // SQLite's own tables and indexes are fine
      stranger = type + " '" + LoggableKey(name) + "'";
    }
  }
  if (rc != SQLITE_DONE) return Failed(rc, db, "cannot read its schema");
  if (count == 0) return {Verdict::kBlank, {}};
  if (!stranger.empty()) return Damaged("a database of another program: it holds " + stranger);
  if (!hasEntries) return Damaged("a database of another program: no entries table");

  sqlite3_int64 applicationId = 0;
  sqlite3_int64 version = 0;
  if (Reading r = ReadInteger(db, "PRAGMA application_id", &applicationId); r.verdict != Verdict::kUsable) {
    return r;
  }
  if (Reading r = ReadInteger(db, "PRAGMA user_version", &version); r.verdict != Verdict::kUsable) return r;
  if (applicationId != kApplicationId) return Damaged("a database of another program (application id)");
  if (version > kSchemaVersion)
    return Damaged("written by a newer version (" + std::to_string(version) + ")");
  if (version != kSchemaVersion) return Damaged("unknown layout version " + std::to_string(version));

  struct Column {
    const char* name;
    const char* type;
    int primaryKey;
  };
  constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"type", "TEXT", 0}, {"value", "", 0}};
  Statement info = Statement::Prepare(db, "PRAGMA table_info(entries)", false, &rc);
  if (!info) return Failed(rc, db, "cannot read its schema");
  std::size_t index = 0;
  bool matches = true;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    matches = matches && index < std::size(kColumns) && ColumnText(info.get(), 1) == kColumns[index].name &&
              ColumnText(info.get(), 2) == kColumns[index].type &&
              sqlite3_column_int(info.get(), 5) == kColumns[index].primaryKey;
    ++index;
  }
  if (rc != SQLITE_DONE) return Failed(rc, db, "cannot read its schema");
  if (!matches || index != std::size(kColumns)) return Damaged("its entries table has another shape");
  return {};
}

// Decodes the type and value columns of a row; answers why the row does not fit, or null.
const char* DecodeValue(sqlite3_stmt* row, Value* out) {
  if (sqlite3_column_type(row, 1) != SQLITE_TEXT) return "unknown type tag";
  const std::string tag = ColumnText(row, 1);
  const int sqlType = sqlite3_column_type(row, 2);
  if (tag == kIntTag) {
    if (sqlType != SQLITE_INTEGER) return "an int entry without an INTEGER value";
    const sqlite3_int64 value = sqlite3_column_int64(row, 2);
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
      return "an int entry out of 32-bit range";
    }
    *out = static_cast<std::int32_t>(value);
    return nullptr;
  }
  if (tag == kFloatTag) {
    // SQLite keeps no NaN: binding one stores NULL.
    if (sqlType == SQLITE_NULL) {
      *out = std::numeric_limits<float>::quiet_NaN();
      return nullptr;
    }
    if (sqlType != SQLITE_FLOAT) return "a float entry without a REAL value";
    const double value = sqlite3_column_double(row, 2);
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
      return "a float entry out of single-precision range";
    const auto narrowed = static_cast<float>(value);
    if (static_cast<double>(narrowed) != value) return "a float entry that is not single precision";
    *out = narrowed;
    return nullptr;
  }
  if (tag == kStringTag) {
    if (sqlType != SQLITE_TEXT) return "a string entry without a TEXT value";
    *out = ColumnText(row, 2);
    return nullptr;
  }
  return "unknown type tag";
}

Reading LoadEntries(sqlite3* db, const fs::path& file, Entries* entries) {
  int rc = SQLITE_OK;
  Statement rows = Statement::Prepare(db, "SELECT key, type, value FROM entries", false, &rc);
  if (!rows) return Failed(rc, db, "cannot read its entries");
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) {
      spdlog::warn("store: skipped a row of {} whose key is not text", file.string());
      continue;
    }
    std::string key = ColumnText(rows.get(), 0);
    Value value;
    if (const char* problem = DecodeValue(rows.get(), &value)) {
      spdlog::warn("store: skipped entry '{}' of {}: {}", LoggableKey(key), file.string(), problem);
      continue;
    }
    entries->emplace(std::move(key), std::move(value));
  }
  if (rc != SQLITE_DONE) return Failed(rc, db, "cannot read its entries");
  return {};
}

Reading ReadStoreFile(sqlite3* db, const fs::path& file, Entries* entries) {
  if (Reading r = QuickCheck(db); r.verdict != Verdict::kUsable) return r;
  if (Reading r = CheckShape(db); r.verdict != Verdict::kUsable) return r;
  return LoadEntries(db, file, entries);
}

bool CreateSchema(const Connection& db, std::string* error) {
  const std::string sql =
      "BEGIN IMMEDIATE;"
      "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
      "PRAGMA application_id = " +
      std::to_string(kApplicationId) + ";PRAGMA user_version = " + std::to_string(kSchemaVersion) +
      ";COMMIT;";
  if (db.Exec(sql.c_str(), error) == SQLITE_OK) return true;
  db.Exec("ROLLBACK");
  return false;
}

// Settings of a connection that writes: WAL so commits append to the log, synchronous NORMAL so a
// frame's commit does not wait for the disk to sync (Flush asks for that explicitly).
bool PrepareForWriting(Connection& db, std::string* error) {
  int rc = SQLITE_OK;
  Statement mode = Statement::Prepare(db.get(), "PRAGMA journal_mode = WAL", false, &rc);
  if (!mode || (rc = sqlite3_step(mode.get())) != SQLITE_ROW) {
    *error = sqlite3_errmsg(db.get());
    return false;
  }
  const std::string journal = ColumnText(mode.get(), 0);
  if (journal != "wal") spdlog::warn("store: the store file is in journal mode '{}' instead of WAL", journal);
  mode.Finalize();
  if (db.Exec("PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = 4194304;", error) != SQLITE_OK) {
    return false;
  }
  // The file is ours now: closing may checkpoint it and remove the log.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return true;
}

Connection OpenConnection(const fs::path& file, int flags, std::string* error) {
  Connection db = Connection::Open(file, flags | SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, error);
  if (!db) return db;
  // Until the file is known to be ours, closing must leave its log exactly as it was.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  return db;
}

void StartNewStore(const fs::path& file, OpenedFile* result) {
  std::string error;
  Connection db = OpenConnection(file, SQLITE_OPEN_CREATE, &error);
  if (!db || !PrepareForWriting(db, &error) || !CreateSchema(db, &error)) {
    spdlog::error("store: cannot create {} ({}); progress will not be saved this session", file.string(),
                  error);
    return;
  }
  result->db = std::move(db);
}

}  // namespace

fs::path MoveAside(const fs::path& file) {
  const std::string stamp = UtcStamp();
  fs::path target;
  for (int n = 1; n <= 1000 && target.empty(); ++n) {
    std::string suffix = ".damaged-" + stamp;
    if (n > 1) suffix.append("-").append(std::to_string(n));
    fs::path candidate = WithSuffix(file, suffix);
    if (!NameTaken(candidate)) target = std::move(candidate);
  }
  if (target.empty()) {
    spdlog::error("store: found no free name to move {} aside", file.string());
    return {};
  }
  std::error_code ec;
  if (fs::exists(file, ec)) {
    fs::rename(file, target, ec);
    if (ec) {
      spdlog::error("store: cannot move {} to {}: {}", file.string(), target.string(), ec.message());
      return {};
    }
  }
  for (const char* suffix : kCompanionSuffixes) {
    const fs::path from = WithSuffix(file, suffix);
    if (!fs::exists(from, ec)) continue;
    const fs::path to = WithSuffix(target, suffix);
    fs::rename(from, to, ec);
    if (ec) {
      spdlog::error("store: cannot move {} to {}: {}", from.string(), to.string(), ec.message());
      return {};
    }
  }
  return target;
}

OpenedFile OpenStoreFile(const fs::path& file) {
  OpenedFile result;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    spdlog::error("store: cannot create the folder of {} ({}); progress will not be saved this session",
                  file.string(), ec.message());
    return result;
  }

  if (!fs::exists(file, ec)) {
    // A log without its database would be replayed into the new file: keep it aside instead.
    if (AnyCompanionExists(file)) {
      result.setAside = MoveAside(file);
      if (result.setAside.empty()) {
        spdlog::error("store: {} has leftover log files that cannot be moved; progress will not be saved",
                      file.string());
        return result;
      }
      spdlog::warn("store: {} was missing but its log files were there; kept them as {}-*", file.string(),
                   result.setAside.string());
    }
    StartNewStore(file, &result);
    return result;
  }

  std::string error;
  Connection db = OpenConnection(file, 0, &error);
  if (!db) {
    spdlog::error("store: cannot open {} ({}); progress will not be saved this session", file.string(),
                  error);
    return result;
  }
  const Reading reading = ReadStoreFile(db.get(), file, &result.entries);
  switch (reading.verdict) {
    case Verdict::kUsable:
      if (!PrepareForWriting(db, &error)) {
        spdlog::error("store: cannot write {} ({}); progress will not be saved this session", file.string(),
                      error);
        return result;
      }
      result.db = std::move(db);
      return result;
    case Verdict::kBlank:
      if (!PrepareForWriting(db, &error) || !CreateSchema(db, &error)) {
        spdlog::error("store: cannot set up {} ({}); progress will not be saved this session", file.string(),
                      error);
        return result;
      }
      result.db = std::move(db);
      return result;
    case Verdict::kUnavailable:
      result.entries.clear();
      spdlog::error("store: cannot read {} ({}); left it untouched, progress will not be saved this session",
                    file.string(), reading.reason);
      return result;
    case Verdict::kDamaged:
      break;
  }

  result.entries.clear();
  db.Close();
  result.setAside = MoveAside(file);
  if (result.setAside.empty()) {
    spdlog::error(
        "store: {} is damaged or not ours ({}) and cannot be moved aside; progress will not be saved",
        file.string(), reading.reason);
    return result;
  }
  spdlog::error("store: {} is damaged or not ours ({}); kept it as {} and started with an empty store",
                file.string(), reading.reason, result.setAside.string());
  StartNewStore(file, &result);
  return result;
}

}  // namespace store::sqlite
