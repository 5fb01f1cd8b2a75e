// The documented readings, the field helpers, and the reader's life cycle.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "config/csv.h"
#include "tests/config/csv_test_support.h"

namespace {

using csv_testing::Chunked;
using csv_testing::ReadAll;
using csv_testing::Rows;
using namespace std::string_view_literals;

// Checks the rows CsvReader gives for texts, files and streams, how it behaves once ended,
// disposed or moved from, and the Csv::Escape and Csv::Unescape helpers. The table of readings is
// run twice, with default limits and a byte at a time. Later tests call Next by hand to follow the
// row index, the reuse of the row vector and the difference between running out of rows, which
// returns false, and having no input, which throws. The last test ties both halves together by
// escaping random fields and reading them back.
struct ReadCase {
  const char* what;
  std::string input;
  // An empty list means no row at all, while a row holding one empty string is what an empty line
  // gives.
  Rows rows;
};

TEST(CsvReaderTest, ReadsTheDocumentedCases) {
  // A comma splits when an even number of quotes follows it in the gathered row. In a,b"c,d the
  // first comma has one quote after it and stays, the second has none and splits. Three quotes
  // leave the quote open to the end, yet the field starts and ends with one, so the outer pair
  // goes and one remains.
  const ReadCase cases[] = {
      {"quoted comma", "a,\"b,c\",d", {{"a", "b,c", "d"}}},
      {"quote open over a line end", "x,\"first\nsecond\",y", {{"x", "first\nsecond", "y"}}},
      {"outer quotes dropped, doubled ones halved", "\"say\"\"hi\"\"\",z", {{"say\"hi\"", "z"}}},
      {"empty input", "", {}},
      {"empty line between two", "a\n\nb", {{"a"}, {""}, {"b"}}},
      {"doubled quote inside", "\"a\"\"b\"", {{"a\"b"}}},
      {"unclosed quote on the last line", "x,\"abc", {{"x,\"abc"}}},
      {"trailing comma", "a,", {{"a", ""}}},
      {"leading comma", ",a", {{"", "a"}}},
      {"only commas", ",,", {{"", "", ""}}},
      {"empty quoted field", "\"\",b", {{"", "b"}}},
      {"quotes inside an unquoted field stay", "a\"b\"c,d", {{"a\"b\"c", "d"}}},
      {"quoted then text: not unquoted", "\"a\"b,c", {{"\"a\"b", "c"}}},
      {"nothing trimmed", " a , \"b\" ", {{" a ", " \"b\" "}}},
      {"CRLF ends lines", "a,b\r\nc\r\n", {{"a", "b"}, {"c"}}},
      {"CR alone ends a line", "a\rb", {{"a"}, {"b"}}},
      {"LF CR is two line ends", "a\n\rb", {{"a"}, {""}, {"b"}}},
      {"a final line end opens no row", "a\n", {{"a"}}},
      {"one line end is one empty row", "\r\n", {{""}}},
      {"CRLF inside quotes joins with LF", "\"a\r\nb\"", {{"a\nb"}}},
      {"CR inside quotes joins with LF", "\"a\rb\"", {{"a\nb"}}},
      {"empty lines inside quotes kept", "\"a\n\n\nb\"", {{"a\n\n\nb"}}},
      // With the quote still open at the end, the splitting commas are those after it.
      {"unclosed quote mid-row", "a,b\"c,d", {{"a,b\"c", "d"}}},
      {"unclosed quote, final line end dropped", "x,\"abc\n", {{"x,\"abc"}}},
      {"unclosed quote, empty last line joined", "x,\"abc\n\n", {{"x,\"abc\n"}}},
      {"unclosed quote swallows later rows", "a\n\"b\nc,d\ne", {{"a"}, {"\"b\nc", "d\ne"}}},
      {"lone quote field kept as it is", "\",a", {{"\"", "a"}}},
      {"three quotes", "\"\"\"", {{"\""}}},
      {"rows of different lengths", "a,b,c\nd\ne,f", {{"a", "b", "c"}, {"d"}, {"e", "f"}}},
  };
  for (const ReadCase& c : cases) {
    EXPECT_EQ(ReadAll(c.input), c.rows) << c.what;
    // Puts a piece boundary between CR and LF and between two doubled quotes; the pair must still
    // count as one line end or one quote.
    EXPECT_EQ(ReadAll(c.input, Chunked(1)), c.rows) << c.what << ", read a byte at a time";
  }
}

TEST(CsvReaderTest, RowIndex_CountsRowsGiven) {
  // Four lines but three rows, since the quoted line feed joins the last two; the index counts
  // rows, not lines.
  CsvReader reader = CsvReader::FromText("h1,h2\n1,2\n\"3\n4\",5\n"sv);
  std::vector<std::string> row;
  EXPECT_EQ(reader.RowIndex(), 0);
  for (std::int64_t expected = 1; expected <= 3; ++expected) {
    ASSERT_TRUE(reader.Next(row));
    EXPECT_EQ(reader.RowIndex(), expected);
  }
  EXPECT_FALSE(reader.Next(row));
  // A call that gives no row leaves the index where it was.
  EXPECT_EQ(reader.RowIndex(), 3);
  EXPECT_EQ(reader.status(), CsvReader::Status::kDone);
  EXPECT_FALSE(reader.Next(row)) << "stays ended";
}

TEST(CsvReaderTest, EmptyInput_NoRowsAndRowIndexZero) {
  CsvReader reader = CsvReader::FromText(""sv);
  std::vector<std::string> row = {"left over"};
  EXPECT_FALSE(reader.Next(row));
  EXPECT_EQ(reader.RowIndex(), 0);
}

TEST(CsvReaderTest, ReusedRow_HoldsOnlyTheNewFields) {
  CsvReader reader = CsvReader::FromText("a,b,c,a much longer field than the rest\nd\n"sv);
  std::vector<std::string> row;
  ASSERT_TRUE(reader.Next(row));
  ASSERT_TRUE(reader.Next(row));
  // The first row had four fields. If Next only overwrote the front of the vector, three old ones
  // would remain here.
  EXPECT_EQ(row, std::vector<std::string>{"d"});
}

TEST(CsvReaderTest, WithoutInput_ReadingFailsWithTheNoInputMessage) {
  CsvReader reader = CsvReader::FromText("a\nb\n"sv);
  // Disposed before the rows ran out, the reader has no input, and Next must throw instead of
  // returning false as it does at a normal end.
  reader.Dispose();
  reader.Dispose();  // harmless twice
  std::vector<std::string> row;
  try {
    reader.Next(row);
    // FAIL records the failure and returns from the test; it does not throw, so the handler below
    // cannot hide it.
    FAIL() << "read without input";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "I can't start reading without CSV input.");
  }

  CsvReader from = CsvReader::FromText("a\n"sv);
  // The input goes with the move: the source then acts like a disposed reader, and the target
  // reads from the first row.
  CsvReader to = std::move(from);
  EXPECT_THROW(from.Next(row), std::logic_error);  // NOLINT(bugprone-use-after-move): the point
  EXPECT_TRUE(to.Next(row));
}

TEST(CsvReaderTest, AfterTheRowsRanOut_DisposeIsHarmless) {
  CsvReader reader = CsvReader::FromText("a\n"sv);
  std::vector<std::string> row;
  EXPECT_TRUE(reader.Next(row));
  EXPECT_FALSE(reader.Next(row));
  reader.Dispose();
  // Having ended comes before having no input: Next keeps returning false here, where a reader
  // disposed early throws.
  EXPECT_FALSE(reader.Next(row));
}

TEST(CsvReaderTest, FileAndStream_ReadLikeText) {
  const std::string text = "k,v\r\n\"a,b\",\"multi\nline\"\r\n";
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "purrmerge_csv_reader_test.csv";
  {
    // Binary mode keeps the CRLFs as written on systems that translate line ends. The enclosing
    // block closes and flushes the file before the reader opens it.
    std::ofstream out(file, std::ios::binary);
    out << text;
  }
  const Rows expected = {{"k", "v"}, {"a,b", "multi\nline"}};
  CsvReader fromFile(file);
  EXPECT_EQ(ReadAll(fromFile), expected);
  std::filesystem::remove(file);

  std::istringstream stream(text);
  CsvReader fromStream(stream);
  EXPECT_EQ(ReadAll(fromStream), expected);
}

TEST(CsvReaderTest, MissingFile_FailsAtConstructionWithFileNotFound) {
  const std::filesystem::path missing =
      std::filesystem::temp_directory_path() / "purrmerge_no_such_sheet.csv";
  // Clears a leftover file, and returns false without throwing when there is none.
  std::filesystem::remove(missing);
  try {
    CsvReader reader(missing);
    FAIL() << "opened a missing file";
  } catch (const std::system_error& e) {
    // Comparing with the portable condition lets the code hold the system's own error number.
    EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
  }
}

TEST(CsvTest, Escape) {
  struct Case {
    std::string in, out;
  };
  // A comma, a quote or a line feed makes Escape wrap the field, and each quote inside is doubled,
  // so a single quote becomes four.
  const Case cases[] = {
      {"x,y", "\"x,y\""},
      {"say\"hi\"", "\"say\"\"hi\"\"\""},
      {"plain", "plain"},
      {"", ""},
      {"two\nlines", "\"two\nlines\""},
      {"\"", "\"\"\"\""},
      {"carriage\rreturn", "carriage\rreturn"},  // CR is not among the characters that force quotes
  };
  for (const Case& c : cases) EXPECT_EQ(Csv::Escape(c.in), c.out) << c.in;
}

TEST(CsvTest, Unescape) {
  struct Case {
    std::string in, out;
  };
  // Both outer quotes must be there and be two different characters, so the shortest field that
  // changes has length 2. Four quotes lose the outer pair, and the remaining pair becomes one.
  const Case cases[] = {
      {"\"a\"\"b\"", "a\"b"},
      {"\"say\"\"hi\"\"\"", "say\"hi\""},
      {"\"\"", ""},
      {"\"", "\""},  // a lone quote both starts and ends with one; it stays as it is
      {"\"\"\"", "\""},
      {"\"\"\"\"", "\""},
      {"\"a\"\"\"b\"", "a\"\"b"},  // pairs are taken left to right: "" then a lone "
      {"a\"\"b", "a\"\"b"},        // not quoted: nothing changes
      {"\"a", "\"a"},
      {"a\"", "a\""},
      {" \"a\" ", " \"a\" "},  // nothing trimmed
  };
  for (const Case& c : cases) EXPECT_EQ(Csv::Unescape(c.in), c.out) << c.in;
}

TEST(CsvTest, EscapedFields_ReadBackAsWritten) {
  // Any fields without CR, escaped and joined by commas and line ends, read back unchanged.
  std::mt19937 random(7);
  // CR is left out because it cannot survive: unquoted it ends the line, and inside quotes it
  // comes back as a line feed.
  const std::string alphabet = "a,\"\n ";
  // The upper bound of pick is the last index of the alphabet and must grow with it. A row has at
  // least one field, because even an empty line reads as one.
  std::uniform_int_distribution<int> fieldLength(0, 5), fieldCount(1, 4), rowCount(1, 3), pick(0, 4),
      crlf(0, 1);
  for (int i = 0; i < 2000; ++i) {
    Rows rows(static_cast<std::size_t>(rowCount(random)));
    std::string text;
    for (auto& row : rows) {
      row.resize(static_cast<std::size_t>(fieldCount(random)));
      for (std::size_t f = 0; f < row.size(); ++f) {
        for (int n = fieldLength(random); n > 0; --n)
          row[f] += alphabet[static_cast<std::size_t>(pick(random))];
        text += (f == 0 ? "" : ",") + Csv::Escape(row[f]);
      }
      // The last row needs its line end too. Rows "a" and "" are written as a, LF, LF; without the
      // final LF the empty row would be lost.
      text += crlf(random) != 0 ? "\r\n" : "\n";
    }
    ASSERT_EQ(ReadAll(text), rows) << text;
  }
}

}  // namespace
