#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/csv_reader.h"

namespace csv_testing {

using Rows = std::vector<std::vector<std::string>>;

// Every row a reader gives until it stops.
inline Rows ReadAll(CsvReader& reader) {
  Rows rows;
  std::vector<std::string> row;
  while (reader.Next(row)) rows.push_back(row);
  return rows;
}

inline Rows ReadAll(std::string_view text, CsvReader::Limits limits = {}) {
  CsvReader reader = CsvReader::FromText(text, limits);
  return ReadAll(reader);
}

// Limits that hand the reader its input `bytes` at a time, to put piece boundaries everywhere.
inline CsvReader::Limits Chunked(std::size_t bytes) {
  CsvReader::Limits limits;
  limits.chunkBytes = bytes;
  return limits;
}

}  // namespace csv_testing
