/*
 * Gives SQLite's connection and statement handles a single owner each, and converts paths and
 * column values to strings. A null handle means nothing is held; moving, closing and finalizing
 * all leave null behind, so releasing twice does nothing.
 */
#include "platform/store/sqlite_handle.h"

#include <sqlite3.h>

#include <utility>

namespace store::sqlite {

Connection::~Connection() { Close(); }

Connection::Connection(Connection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
  // Without this test, moving an object onto itself would close its own handle and lose it.
  if (this != &other) {
    Close();
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

Connection Connection::Open(const std::filesystem::path& file, int flags, std::string* error, int* code,
                            int* systemError) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(Utf8FileName(file).c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and the error details live in
    // it, so they are read before it is closed. Without a handle, only `rc` is left to describe
    // the failure.
    if (error) *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (code) *code = db ? sqlite3_extended_errcode(db) : rc;
    if (systemError) *systemError = db ? sqlite3_system_errno(db) : 0;
    sqlite3_close_v2(db);
    return Connection();
  }
  // From here on, calls on this connection return extended codes, so callers comparing with a
  // primary code must mask the low byte.
  sqlite3_extended_result_codes(db, 1);
  return Connection(db);
}

void Connection::Close() {
  // With close_v2, a connection that still has unfinalized statements stays alive inside SQLite
  // until the last one is finalized.
  if (db_) sqlite3_close_v2(std::exchange(db_, nullptr));
}

int Connection::Exec(const char* sql, std::string* error) const {
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
  // SQLite allocated the message, so it is freed here after being copied; freeing null does
  // nothing.
  sqlite3_free(message);
  return rc;
}

Statement::~Statement() { Finalize(); }

Statement::Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    Finalize();
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

Statement Statement::Prepare(sqlite3* db, std::string_view sql, bool persistent, int* rc) {
  Statement statement;
  // The length is passed, so `sql` needs no terminating NUL. Only its first statement is compiled,
  // and text with no statement in it gives SQLITE_OK with an empty result.
  const int code = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                      persistent ? SQLITE_PREPARE_PERSISTENT : 0, &statement.stmt_, nullptr);
  if (rc) *rc = code;
  if (code != SQLITE_OK) statement.Finalize();
  return statement;
}

void Statement::Finalize() {
  if (stmt_) sqlite3_finalize(std::exchange(stmt_, nullptr));
}

std::string Utf8FileName(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  // The text is fetched before the byte count because fetching may convert the value, and the
  // count must match the converted text.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (!text) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

}  // namespace store::sqlite
