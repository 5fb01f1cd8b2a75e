#pragma once

#include <filesystem>
#include <string>

#include "platform/store/save_problem.h"
#include "platform/store/sqlite_rows.h"

struct sqlite3;

namespace store::sqlite {

// What reading a store file found.
enum class Verdict {
  kUsable,       // our store: entries loaded
  kBlank,        // a database without any table: becomes our store
  kDamaged,      // not SQLite or corrupt: its readable rows are worth salvaging
  kForeign,      // another program's database, or a layout we do not know: nothing of it is ours to read
  kUnavailable,  // could not be read (locked, I/O error, no permission): left alone
};

// The verdict with the reason, for the log, and how the SQLite call failed, if one did.
struct Reading {
  // What the file is.
  Verdict verdict = Verdict::kUsable;
  // Why it is not usable, for the log.
  std::string reason;
  // How the failing SQLite call failed, if one did.
  SqliteFailure failure;
};

// Checks that the database open on `db` is one of our stores (quick integrity check, schema,
// application id and layout version) and loads its entries. Rows that do not fit their type are
// skipped with a warning naming the key and `file`.
Reading ReadStoreFile(sqlite3* db, const std::filesystem::path& file, Entries* entries);

// Loads the entries table of `db` in key order, skipping rows that do not fit their type; on a read
// error stops there, keeping the rows read so far in `entries`.
Reading LoadEntries(sqlite3* db, const std::filesystem::path& file, Entries* entries);

}  // namespace store::sqlite
