// The reader against the literal regular-expression reading, on many short generated texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/config/csv_reference.h"
#include "tests/config/csv_test_support.h"

namespace {

using csv_testing::Chunked;
using csv_testing::ReadAll;

// Printable form of a failing input.
std::string Shown(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

// Texts made of the characters that matter, single or in the runs sheets hold: doubled and
// lone quotes, empty and quoted fields, all three line ends, separators at either end.
std::string Generate(std::mt19937& random) {
  static const std::vector<std::string> pieces = {
      "a",  "bc", " ",    ",",    ",",   "\"",  "\"",      "\"\"",
      "\r", "\n", "\r\n", "\n\n", ",\"", "\",", "\"x,y\"", "\"\"\"",
  };
  std::uniform_int_distribution<int> count(0, 12);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::string text;
  for (int n = count(random); n > 0; --n) text += pieces[pick(random)];
  return text;
}

void ExpectSameAsPatterns(const std::string& text) {
  const csv_testing::Rows expected = csv_reference::Rows(text);
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 16}) {
    CsvReader reader = CsvReader::FromText(text, Chunked(chunk));
    ASSERT_EQ(ReadAll(reader), expected)
        << "input \"" << Shown(text) << "\", read " << chunk << " bytes at a time";
    EXPECT_EQ(reader.RowIndex(), static_cast<std::int64_t>(expected.size()));
    EXPECT_EQ(reader.status(), CsvReader::Status::kDone);
  }
}

TEST(CsvDifferentialTest, GeneratedTexts_SplitLikeThePatterns) {
  std::mt19937 random(20261223);
  for (int i = 0; i < 5000; ++i) {
    ExpectSameAsPatterns(Generate(random));
    if (HasFatalFailure()) return;
  }
}

TEST(CsvDifferentialTest, EveryShortTextOverTheSpecialCharacters_SplitsLikeThePatterns) {
  // Exhaustive up to length 6 over quote, comma, CR, LF and one letter: 5^0 + ... + 5^6 texts.
  const std::string alphabet = "\",\r\na";
  std::vector<std::string> level = {""};
  for (int length = 0; length <= 6; ++length) {
    std::vector<std::string> next;
    for (const std::string& text : level) {
      ExpectSameAsPatterns(text);
      if (HasFatalFailure()) return;
      for (const char c : alphabet) next.push_back(text + c);
    }
    level = std::move(next);
  }
}

}  // namespace
