/*
 * Turns a stored row's type tag and value into a Value and refuses pairs that do not fit each
 * other. ColumnOf copies what SQLite says of one column into a StoredColumn, and DecodeStoredValue
 * works on two of those alone, so it needs no statement and judges columns from any source by the
 * same checks. LoggableKey stands apart and makes keys fit for log lines.
 */
#include "platform/store/sqlite_rows.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/store/sqlite_layout.h"

namespace store::sqlite {

StoredColumn ColumnOf(sqlite3_stmt* row, int column) {
  StoredColumn c;
  // Read the type before the value: a sqlite3_column call that converts the value leaves its type
  // undefined.
  c.type = sqlite3_column_type(row, column);
  switch (c.type) {
    case SQLITE_INTEGER:
      c.integer = sqlite3_column_int64(row, column);
      break;
    case SQLITE_FLOAT:
      c.real = sqlite3_column_double(row, column);
      break;
    case SQLITE_TEXT: {
      // Fetch the pointer before the byte count, so that the count is that of the UTF-8 text just
      // returned.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
      c.bytes =
          std::string_view(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
      break;
    }
    case SQLITE_BLOB: {
      // SQLite answers null for a zero-length blob, which becomes an empty view here.
      const auto* blob = static_cast<const char*>(sqlite3_column_blob(row, column));
      c.bytes =
          std::string_view(blob ? blob : "", static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
      break;
    }
    default:
      break;
  }
  return c;
}

const char* DecodeStoredValue(const StoredColumn& tag, const StoredColumn& value, Value* out) {
  if (tag.type != SQLITE_TEXT) return "unknown type tag";
  if (tag.bytes == kIntTag) {
    if (value.type != SQLITE_INTEGER) return "an int entry without an INTEGER value";
    if (value.integer < std::numeric_limits<std::int32_t>::min() ||
        value.integer > std::numeric_limits<std::int32_t>::max()) {
      return "an int entry out of 32-bit range";
    }
    *out = static_cast<std::int32_t>(value.integer);
    return nullptr;
  }
  if (tag.bytes == kFloatTag) {
    // SQLite keeps no NaN: binding one stores NULL.
    if (value.type == SQLITE_NULL) {
      *out = std::numeric_limits<float>::quiet_NaN();
      return nullptr;
    }
    if (value.type != SQLITE_FLOAT) return "a float entry without a REAL value";
    // Infinities pass, as float has them too. Finite values beyond FLT_MAX, such as 1e39, must
    // stop here because narrowing them is undefined.
    if (std::isfinite(value.real) && std::fabs(value.real) > FLT_MAX)
      return "a float entry out of single-precision range";
    const auto narrowed = static_cast<float>(value.real);
    // Only doubles that survive the round trip are accepted: 0.5 passes, while the double 0.1 is
    // refused.
    if (static_cast<double>(narrowed) != value.real) return "a float entry that is not single precision";
    *out = narrowed;
    return nullptr;
  }
  if (tag.bytes == kStringTag) {
    if (value.type != SQLITE_TEXT) return "a string entry without a TEXT value";
    *out = std::string(value.bytes);
    return nullptr;
  }
  return "unknown type tag";
}

std::string LoggableKey(std::string_view key) {
  constexpr std::size_t kMaxLength = 80;
  std::string out;
  for (const char c : key.substr(0, kMaxLength)) {
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped as well, so an escape in the log cannot be confused with key text:
    // a newline shows as \x0a, a backslash as \x5c.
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

}  // namespace store::sqlite
