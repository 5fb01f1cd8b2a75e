// What reaches the splitter: decoded text from any bytes, read a piece at a time, within limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <istream>
#include <random>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "tests/config/csv_test_support.h"

namespace {

using csv_testing::Chunked;
using csv_testing::ReadAll;
using csv_testing::Rows;
using namespace std::string_literals;

// Feeds byte strings and streams through CsvReader and checks the decoded rows, the status at the
// end and how much input was taken. Tables of cases go through ExpectRows, which repeats each one
// at several piece sizes; random bytes are read at two piece settings, compared, and checked by
// IsUtf8. CountingBuffer plays a source that records how far it was read and can fail midway, and
// CsvLimitsTest shrinks the limits so that short texts reach them. The status is looked at after
// Next has returned false, when it tells why the rows ended.
const std::string kReplacement = "\xEF\xBF\xBD";

struct BytesCase {
  const char* what;
  std::string bytes;
  Rows rows;
};

// Size 1 cuts every multi-byte sequence, mark and CRLF apart, 5 drifts against the 2- and 4-byte
// units of UTF-16 and UTF-32, and the largest takes a whole case at once.
void ExpectRows(const BytesCase& c) {
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{1} << 16}) {
    EXPECT_EQ(ReadAll(c.bytes, Chunked(chunk)), c.rows) << c.what << ", read " << chunk << " bytes at a time";
  }
}

TEST(CsvInputTest, ByteOrderMark_PicksTheEncodingAndIsDropped) {
  // The literals are split after a mark because a hex escape would swallow a following "a" as one
  // more digit. The s suffix keeps the zero bytes, at which a plain C string would end.
  const BytesCase cases[] = {
      {"UTF-8 mark",
       "\xEF\xBB\xBF"
       "a,\xC3\xA9\n",
       {{"a", "\xC3\xA9"}}},
      {"UTF-8 mark only", "\xEF\xBB\xBF", {}},
      {"no mark: UTF-8", "\xE0\xB8\x81,b", {{"\xE0\xB8\x81", "b"}}},
      {"UTF-16 LE",
       "\xFF\xFE"
       "a\0,\0\xE9\0\n\0"s,
       {{"a", "\xC3\xA9"}}},
      {"UTF-16 BE",
       "\xFE\xFF"
       "\0a\0,\0\"\0x\0,\0y\0\""s,
       {{"a", "x,y"}}},
      {"UTF-16 LE surrogate pair",
       "\xFF\xFE"
       "\x3D\xD8\x31\xDE"s,
       {{"\xF0\x9F\x98\xB1"}}},
      {"UTF-16 lone high surrogate",
       "\xFF\xFE"
       "\x3D\xD8,\0"s,
       {{kReplacement, ""}}},
      {"UTF-16 lone low surrogate",
       "\xFE\xFF"
       "\xDE\x31"s,
       {{kReplacement}}},
      {"UTF-16 odd last byte",
       "\xFF\xFE"
       "a\0b"s,
       {{"a" + kReplacement}}},
      {"UTF-32 LE",
       "\xFF\xFE\0\0"
       "a\0\0\0,\0\0\0\x31\xF6\x01\0"s,
       {{"a", "\xF0\x9F\x98\xB1"}}},
      {"UTF-32 BE past U+10FFFF",
       "\0\0\xFE\xFF"
       "\0\x11\0\0"s,
       {{kReplacement}}},
      {"mark bytes later in the text are kept", "a\xEF\xBB\xBF", {{"a\xEF\xBB\xBF"}}},
  };
  for (const BytesCase& c : cases) ExpectRows(c);
}

TEST(CsvInputTest, IllFormedUtf8_BecomesReplacementCharacters) {
  // A cut sequence that began well gives one replacement for all its bytes: E2 82 before a comma
  // gives one. A byte that cannot continue what precedes it is counted by itself: A0 may not
  // follow ED, so ED A0 80 gives three.
  const BytesCase cases[] = {
      {"stray continuation byte", "a\x80,b", {{"a" + kReplacement, "b"}}},
      {"byte never used", "\xFF", {{kReplacement}}},
      {"sequence cut by a comma", "\xE2\x82,x", {{kReplacement, "x"}}},
      {"sequence cut by the end", "x\xF0\x9F\x98", {{"x" + kReplacement}}},
      {"overlong slash", "\xC0\xAF", {{kReplacement + kReplacement}}},
      {"encoded surrogate", "\xED\xA0\x80", {{kReplacement + kReplacement + kReplacement}}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {{kReplacement + kReplacement + kReplacement + kReplacement}}},
      {"quote after a cut sequence still counts", "\xE2\"a,b\"", {{kReplacement + "\"a,b\""}}},
      {"NUL bytes are text", "a\0b,\0\n"s, {{"a\0b"s, "\0"s}}},
      {"valid four-byte sequence", "\xF0\x9F\x98\xB1", {{"\xF0\x9F\x98\xB1"}}},
  };
  for (const BytesCase& c : cases) ExpectRows(c);
}

// Strict check, independent of the reader: lead bytes C0, C1 and F5 upward get length 0 and fail,
// as does a sequence running past the end.
bool IsUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t n = b < 0x80                 ? 1
                          : b >= 0xC2 && b <= 0xDF ? 2
                          : b >= 0xE0 && b <= 0xEF ? 3
                          : b >= 0xF0 && b <= 0xF4 ? 4
                                                   : 0;
    if (n == 0 || i + n > s.size()) return false;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    // E0 B8 81 gives 0, then 0x38, then 0xE01.
    std::uint32_t cp = n == 1 ? b : b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = cp << 6 | (c & 0x3F);
    }
    // Smallest code point that needs each length, indexed by n. A smaller value is an overlong
    // form, so E0 80 AF, which decodes to 0x2F, fails against 0x800.
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

TEST(CsvInputTest, AnyBytes_GiveValidUtf8RowsWhateverThePieceSize) {
  // Bytes biased toward marks, lead bytes, continuations and the characters that split.
  const std::string alphabet = "a,\"\r\n\x80\xBF\xC3\xE2\xED\xF0\xF4\xFF\xFE\xEF\xBB\0"s;
  std::mt19937 random(42);
  std::uniform_int_distribution<std::size_t> length(0, 40), pick(0, alphabet.size() - 1), chunk(1, 9);
  for (int i = 0; i < 3000; ++i) {
    std::string bytes;
    for (std::size_t n = length(random); n > 0; --n) bytes += alphabet[pick(random)];
    // The reading with default limits is the yardstick; the same bytes in pieces of 1 to 9 must
    // give equal rows.
    const Rows whole = ReadAll(bytes);
    const std::size_t pieces = chunk(random);
    ASSERT_EQ(ReadAll(bytes, Chunked(pieces)), whole) << "piece size " << pieces << ", case " << i;
    for (const auto& row : whole) {
      for (const std::string& field : row) ASSERT_TRUE(IsUtf8(field)) << "case " << i;
    }
  }
}

// A stream that hands out `text` and counts how much was taken, failing once `failAt` is reached.
class CountingBuffer : public std::streambuf {
 public:
  explicit CountingBuffer(std::string text, std::size_t failAt = std::string::npos)
      : text_(std::move(text)), failAt_(failAt) {}
  std::size_t taken() const { return taken_; }

 protected:
  // An exception thrown here is caught by the istream's read functions, which set badbit, so the
  // reader sees a failed stream and not an end of input.
  int_type underflow() override {
    // Tested before the end of the text, so a failAt equal to the text's length fails instead of
    // ending normally.
    if (taken_ >= failAt_) throw std::runtime_error("disk gone");
    if (taken_ >= text_.size()) return traits_type::eof();
    // The checks above leave both differences at least 1, so the window is never empty and never
    // crosses failAt_.
    const std::size_t n = std::min<std::size_t>({4096, text_.size() - taken_, failAt_ - taken_});
    char* at = text_.data() + taken_;
    setg(at, at, at + n);
    // Counts the whole window when it is handed out, so taken() can run up to 4096 bytes ahead of
    // what the stream consumed.
    taken_ += n;
    return traits_type::to_int_type(*at);
  }

 private:
  std::string text_;
  std::size_t failAt_;
  std::size_t taken_ = 0;
};

TEST(CsvInputTest, Stream_IsReadOnlyAsFarAsTheRowsTaken) {
  std::string sheet;
  for (int i = 0; i < 100000; ++i) sheet += std::to_string(i) + ",\"name, " + std::to_string(i) + "\",0.5\n";
  CountingBuffer buffer(sheet);
  std::istream in(&buffer);
  CsvReader reader(in, Chunked(8192));
  std::vector<std::string> row;
  ASSERT_TRUE(reader.Next(row));
  EXPECT_EQ(row, (std::vector<std::string>{"0", "name, 0", "0.5"}));
  // The first row is 16 bytes long; the bound leaves room for two pieces of 8192.
  EXPECT_LE(buffer.taken(), 16384u) << "of " << sheet.size();
  std::int64_t rows = 1;
  while (reader.Next(row)) ++rows;
  EXPECT_EQ(rows, 100000);
  // The last call to Next returned false, and the row must still hold what the call before it
  // gave.
  EXPECT_EQ(row[1], "name, 99999");
}

TEST(CsvInputTest, StreamFailing_EndsWithReadFailedAfterTheWholeRows) {
  // The stream loses the read during which it fails, so the first read ends before the failure.
  CountingBuffer buffer("a,b\nc,d\nhalf a row\n", 12);
  std::istream in(&buffer);
  CsvReader reader(in, Chunked(8));
  // The first 8 bytes are exactly the two rows. The next read finds 4 bytes left in the window and
  // then fails, so "half" must not come out as a row.
  EXPECT_EQ(ReadAll(reader), (Rows{{"a", "b"}, {"c", "d"}}));
  EXPECT_EQ(reader.status(), CsvReader::Status::kReadFailed);
}

// A reader with small limits: 10 bytes and 3 fields per row.
class CsvLimitsTest : public ::testing::Test {
 protected:
  static CsvReader::Limits Small() {
    CsvReader::Limits limits;
    limits.maxRowBytes = 10;
    limits.maxRowFields = 3;
    // Smaller than maxRowBytes, so a row near the limit is gathered from several pieces.
    limits.chunkBytes = 4;
    return limits;
  }
  static Rows ReadUntilStopped(const std::string& text, CsvReader::Status expected) {
    CsvReader reader = CsvReader::FromText(text, Small());
    Rows rows = ReadAll(reader);
    EXPECT_EQ(reader.status(), expected) << text;
    return rows;
  }
};

TEST_F(CsvLimitsTest, RowsAtTheLimits_AreRead) {
  // Both rows are exactly 10 bytes; the CRLF is not counted.
  EXPECT_EQ(ReadUntilStopped("0123456789\r\nabcdefghij", CsvReader::Status::kDone),
            (Rows{{"0123456789"}, {"abcdefghij"}}));
  EXPECT_EQ(ReadUntilStopped("a,b,c\n\"a\nb\",c,d", CsvReader::Status::kDone),
            (Rows{{"a", "b", "c"}, {"a\nb", "c", "d"}}));
}

TEST_F(CsvLimitsTest, RowPastALimit_StopsTheReadingThere) {
  // Eleven bytes, one too many. The row is not given even in part, and "never" is not reached.
  EXPECT_EQ(ReadUntilStopped("ok\n0123456789X\nnever", CsvReader::Status::kRowTooLarge), (Rows{{"ok"}}));
  // Only 7 bytes, but four fields, so the field limit is what stops it.
  EXPECT_EQ(ReadUntilStopped("ok\na,b,c,d\nnever", CsvReader::Status::kRowTooLarge), (Rows{{"ok"}}));
  // Two lines of 5 bytes joined inside quotes: the joining line feed makes 11.
  EXPECT_EQ(ReadUntilStopped("ok\n\"abcd\nefgh\"", CsvReader::Status::kRowTooLarge), (Rows{{"ok"}}));
  // With the quote never closed, the splitting commas are counted again at the end.
  EXPECT_EQ(ReadUntilStopped("ok\n\",,,", CsvReader::Status::kRowTooLarge), (Rows{{"ok"}}));
}

TEST(CsvHugeInputTest, TenMegabyteLine_GivesItsRow) {
  std::string field(999, 'x');
  std::string line;
  while (line.size() < 10'000'000) line += field + ',';
  line += "\"end\"";
  Rows rows = ReadAll(line);
  ASSERT_EQ(rows.size(), 1u);
  // Each round adds 1000 bytes, so 10,000 rounds give as many commas, and the quoted end makes one
  // field more.
  EXPECT_EQ(rows[0].size(), 10'001u);
  EXPECT_EQ(rows[0].front(), field);
  EXPECT_EQ(rows[0].back(), "end");

  // An open quote at the start of a huge text: one row, split after the quote.
  rows = ReadAll("\"" + line.substr(0, line.size() - 5));
  ASSERT_EQ(rows.size(), 1u);
  // Dropping the last 5 bytes removes the quoted end but leaves the comma before it, so the last
  // of the 10,001 fields is empty.
  EXPECT_EQ(rows[0].size(), 10'001u);
  EXPECT_EQ(rows[0].front(), "\"" + field);
}

TEST(CsvHugeInputTest, TenMegabytesOfCommas_StopAtTheFieldLimit) {
  const std::string commas(10'000'000, ',');
  CsvReader reader = CsvReader::FromText(commas);
  std::vector<std::string> row;
  EXPECT_FALSE(reader.Next(row));
  // The line in the test above is slightly longer and is read, so it is the number of fields that
  // stops this one.
  EXPECT_EQ(reader.status(), CsvReader::Status::kRowTooLarge);
}

}  // namespace
