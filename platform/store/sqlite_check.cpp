/*
 * Decides what an opened database is and, if it is a usable store, reads its rows into memory.
 * Integrity comes first, then the schema and header numbers, then the entries; each stage answers
 * a default reading to let the next one run, and any other verdict ends the sequence. Failed
 * SQLite calls are sorted into damage and mere unavailability, while content that reads well but
 * does not match the expected layout is foreign.
 */
#include "platform/store/sqlite_check.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <iterator>
#include <string_view>

#include "platform/store/sqlite_handle.h"
#include "platform/store/sqlite_layout.h"

namespace store::sqlite {

namespace {

namespace fs = std::filesystem;

// Call this before anything else uses `db`: the message and failure details come from the
// connection's last error.
Reading Failed(int rc, sqlite3* db, std::string_view what) {
  // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
  // 0xff is 11, SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  const bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
  return {damaged ? Verdict::kDamaged : Verdict::kUnavailable, std::string(what) + ": " + sqlite3_errmsg(db),
          FailureOf(db)};
}

// Here no SQLite call failed, the content did, so SQLITE_CORRUPT is filled in with no system
// error.
Reading Damaged(std::string reason) { return {Verdict::kDamaged, std::move(reason), {SQLITE_CORRUPT, 0}}; }
Reading Foreign(std::string reason) { return {Verdict::kForeign, std::move(reason), {SQLITE_CORRUPT, 0}}; }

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
  // Steps to the end even though only the first row is kept, because a read error can still come
  // after some rows.
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    if (rows++ == 0) first = ColumnText(statement.get(), 0);
  }
  if (rc != SQLITE_DONE) return Failed(rc, db, "integrity check failed");
  // A sound database answers exactly one row, "ok"; otherwise the rows describe problems, and the
  // first, cut to 200 bytes, goes into the reason.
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
    // SQLite's own objects count too, so a file holding only those is not blank and ends as
    // foreign for lack of an entries table.
    ++count;
    const std::string type = ColumnText(objects.get(), 0);
    const std::string name = ColumnText(objects.get(), 1);
    // The type matters as well as the name: a view called "entries" is a stranger.
    if (type == "table" && name == "entries") {
      hasEntries = true;
    } else if (!name.starts_with("sqlite_") &&
               stranger.empty()) {  // SQLite's own tables and indexes are fine
      stranger = type + " '" + LoggableKey(name) + "'";
    }
  }
  // Must come before the count is judged, or a schema that failed on its first row would pass for
  // a blank database.
  if (rc != SQLITE_DONE) return Failed(rc, db, "cannot read its schema");
  if (count == 0) return {Verdict::kBlank, {}, {}};
  if (!stranger.empty()) return Foreign("a database of another program: it holds " + stranger);
  if (!hasEntries) return Foreign("a database of another program: no entries table");

  sqlite3_int64 applicationId = 0;
  sqlite3_int64 version = 0;
  if (Reading r = ReadInteger(db, "PRAGMA application_id", &applicationId); r.verdict != Verdict::kUsable) {
    return r;
  }
  if (Reading r = ReadInteger(db, "PRAGMA user_version", &version); r.verdict != Verdict::kUsable) return r;
  if (applicationId != kApplicationId) return Foreign("a database of another program (application id)");
  // Splits the mismatch for the log: with schema version 1, a 2 is reported as newer and a 0 as
  // unknown.
  if (version > kSchemaVersion)
    return Foreign("written by a newer version (" + std::to_string(version) + ")");
  if (version != kSchemaVersion) return Foreign("unknown layout version " + std::to_string(version));

  struct Column {
    const char* name;
    const char* type;
    int primaryKey;
  };
  // In declared order. The number is the column's place in the primary key, counted from 1, or 0
  // when it is not part of it; `value` is declared without a type, hence the empty text.
  constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"type", "TEXT", 0}, {"value", "", 0}};
  Statement info = Statement::Prepare(db, "PRAGMA table_info(entries)", false, &rc);
  if (!info) return Failed(rc, db, "cannot read its schema");
  std::size_t index = 0;
  bool matches = true;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    // The index test comes before the array accesses, so a fourth column clears `matches` without
    // reading past kColumns.
    matches = matches && index < std::size(kColumns) && ColumnText(info.get(), 1) == kColumns[index].name &&
              ColumnText(info.get(), 2) == kColumns[index].type &&
              sqlite3_column_int(info.get(), 5) == kColumns[index].primaryKey;
    ++index;
  }
  if (rc != SQLITE_DONE) return Failed(rc, db, "cannot read its schema");
  // The count catches missing columns: a table with just the first two leaves `matches` true but
  // `index` at 2.
  if (!matches || index != std::size(kColumns)) return Foreign("its entries table has another shape");
  return {};
}

}  // namespace

Reading LoadEntries(sqlite3* db, const fs::path& file, Entries* entries) {
  int rc = SQLITE_OK;
  Statement rows = Statement::Prepare(db, "SELECT key, type, value FROM entries", false, &rc);
  if (!rows) return Failed(rc, db, "cannot read its entries");
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    // Asked before ColumnText, since reading a value as text may convert it and the column's type
    // can no longer be relied on.
    if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) {
      spdlog::warn("store: skipped a row of {} whose key is not text", file.string());
      continue;
    }
    std::string key = ColumnText(rows.get(), 0);
    Value value;
    // A null answer means the value was decoded; otherwise it is the reason, and only this row is
    // lost.
    if (const char* problem = DecodeStoredValue(ColumnOf(rows.get(), 1), ColumnOf(rows.get(), 2), &value)) {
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
  // A blank database stops here as well, with `entries` untouched.
  if (Reading r = CheckShape(db); r.verdict != Verdict::kUsable) return r;
  return LoadEntries(db, file, entries);
}

}  // namespace store::sqlite
