// Any bytes through the CSV reader: no crash, no undefined behaviour, and the rows must not
// depend on how the input is cut into reads, must be valid UTF-8, must survive Escape/Unescape,
// and for short ASCII texts must equal the literal regular-expression reading.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/csv.h"
#include "config/csv_reader.h"
#include "tests/config/csv_reference.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows ReadAll(std::string_view text, CsvLimits limits, CsvReader::Status& status) {
  CsvReader reader = CsvReader::FromText(text, limits);
  Rows rows;
  std::vector<std::string> row;
  while (reader.Next(row)) rows.push_back(row);
  if (reader.RowIndex() != static_cast<std::int64_t>(rows.size())) __builtin_trap();
  status = reader.status();
  return rows;
}

bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t n = b < 0x80                 ? 1
                          : b >= 0xC2 && b <= 0xDF ? 2
                          : b >= 0xE0 && b <= 0xEF ? 3
                          : b >= 0xF0 && b <= 0xF4 ? 4
                                                   : 0;
    if (n == 0 || i + n > s.size()) return false;
    std::uint32_t cp = n == 1 ? b : b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = cp << 6 | (c & 0x3F);
    }
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Small limits so that the limit paths are reached too.
  CsvLimits limits;
  limits.maxRowBytes = 4096;
  limits.maxRowFields = 256;
  CsvReader::Status whole = CsvReader::Status::kReading;
  const Rows rows = ReadAll(text, limits, whole);

  limits.chunkBytes = 1 + size % 7;
  CsvReader::Status pieces = CsvReader::Status::kReading;
  if (ReadAll(text, limits, pieces) != rows || pieces != whole) __builtin_trap();
  if (whole == CsvReader::Status::kReading || whole == CsvReader::Status::kReadFailed) __builtin_trap();

  for (const auto& row : rows) {
    if (row.empty()) __builtin_trap();
    for (const std::string& field : row) {
      if (!IsUtf8(field)) __builtin_trap();
      if (Csv::Unescape(Csv::Escape(field)) != field) __builtin_trap();
    }
  }

  bool ascii = size <= 128;
  for (std::size_t i = 0; ascii && i < size; ++i) ascii = data[i] < 0x80;
  if (ascii && whole == CsvReader::Status::kDone && csv_reference::Rows(text) != rows) __builtin_trap();
  return 0;
}
