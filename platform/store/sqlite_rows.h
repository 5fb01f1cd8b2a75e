#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/store/key_value_store.h"

struct sqlite3_stmt;

namespace store::sqlite {

// Entries by key, as loaded from a file.
using Entries = std::map<std::string, Value, std::less<>>;

// One column of a stored row as SQLite typed it, whether read through SQLite or from a raw page.
struct StoredColumn {
  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
  int type = 0;
  // The value of an INTEGER.
  std::int64_t integer = 0;
  // The value of a FLOAT.
  double real = 0;
  // The bytes of a TEXT or BLOB.
  std::string_view bytes;
};

// Column `column` of a statement's current row; its bytes stay valid until the statement steps again.
StoredColumn ColumnOf(sqlite3_stmt* row, int column);

// Decodes the type-tag and value columns of a row; answers why the row does not fit, or null.
const char* DecodeStoredValue(const StoredColumn& tag, const StoredColumn& value, Value* out);

// A key as logs show it: control and non-ASCII bytes escaped so it cannot break the line, long keys cut.
// Values never go into logs.
std::string LoggableKey(std::string_view key);

}  // namespace store::sqlite
