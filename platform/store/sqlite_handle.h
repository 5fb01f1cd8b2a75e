#pragma once

#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace store::sqlite {

// Owns an open SQLite connection and closes it when destroyed.
class Connection {
 public:
  // A closed connection.
  Connection() = default;
  // Closes the connection if open.
  ~Connection();
  // Movable, not copyable: one owner closes it.
  Connection(Connection&& other) noexcept;
  Connection& operator=(Connection&& other) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens `file` with sqlite3_open_v2 `flags` (with SQLITE_OPEN_URI, `file` may be a "file:" URI); on
  // failure answers a closed connection and sets `error` and, if given, `code` (SQLite's result code)
  // and `systemError` (the system's error number).
  static Connection Open(const std::filesystem::path& file, int flags, std::string* error,
                         int* code = nullptr, int* systemError = nullptr);

  // The raw handle, for the SQLite calls this wrapper does not cover.
  sqlite3* get() const { return db_; }
  // Whether a connection is open.
  explicit operator bool() const { return db_ != nullptr; }
  // Closes the connection now (SQLite may checkpoint and remove the log if it is the last one).
  void Close();
  // Runs parameterless SQL (pragmas, schema); answers the SQLite result code, sets `error` on failure.
  int Exec(const char* sql, std::string* error = nullptr) const;

 private:
  explicit Connection(sqlite3* db) : db_(db) {}

  sqlite3* db_ = nullptr;
};

// Owns a prepared statement and finalizes it when destroyed.
class Statement {
 public:
  // No statement.
  Statement() = default;
  // Finalizes the statement if held.
  ~Statement();
  // Movable, not copyable: one owner finalizes it.
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Prepares `sql` on `db`; `persistent` for statements kept for the connection's lifetime. On failure
  // answers an empty statement; `rc` receives the SQLite result code either way.
  static Statement Prepare(sqlite3* db, std::string_view sql, bool persistent, int* rc);

  // The raw handle, for binding, stepping and reading columns.
  sqlite3_stmt* get() const { return stmt_; }
  // Whether a statement is held.
  explicit operator bool() const { return stmt_ != nullptr; }
  // Finalizes the statement now.
  void Finalize();

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// A path as the UTF-8 file name SQLite expects on every platform.
std::string Utf8FileName(const std::filesystem::path& path);

// Column `column` of the current row as text (empty for NULL); keeps every byte, NULs included.
std::string ColumnText(sqlite3_stmt* stmt, int column);

}  // namespace store::sqlite
