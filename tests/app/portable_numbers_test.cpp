// The float reader both builds use, held to what the desktop's std::from_chars answers: the same
// value, the same end of the number and the same error, for every shape of text it may meet.
#include "platform/app/portable_numbers.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

void ExpectSameAsStandard(const std::string& text) {
  float ours = 42.0f, theirs = 42.0f;
  const char* first = text.data();
  const char* last = first + text.size();
  const auto got = portable::FloatFromChars(first, last, ours);
  const auto want = std::from_chars(first, last, theirs);
  EXPECT_EQ(got.ptr - first, want.ptr - first) << '"' << text << '"';
  EXPECT_EQ(got.ec, want.ec) << '"' << text << '"';
  if (std::isnan(theirs)) {
    EXPECT_TRUE(std::isnan(ours)) << '"' << text << '"';
    EXPECT_EQ(std::signbit(ours), std::signbit(theirs)) << '"' << text << '"';
  } else {
    EXPECT_EQ(portable::FloatBits(ours), portable::FloatBits(theirs))
        << '"' << text << '"' << ours << " " << theirs;
  }
}

const char* const kTexts[] = {
    // Plain numbers, signs and points.
    "0",
    "-0",
    "1",
    "-1",
    "12.5",
    "-12.5",
    ".5",
    "5.",
    "0.1",
    "007",
    "1234567890123456789012345678901234567890",
    // Exponents, and what only looks like one.
    "1e3",
    "1E3",
    "1e+3",
    "1e-3",
    "1.5e3x",
    "1e",
    "1e+",
    "1e-",
    "1ex",
    "2.5E-2",
    // Rounding at the edges of a float: the largest, past it, subnormals, rounding to zero.
    "3.4028235e38",
    "3.4028236e38",
    "1e39",
    "-1e39",
    "1.17549435e-38",
    "1e-40",
    "1e-45",
    "1e-46",
    "-1e-46",
    "16777217",
    "0.1000000000000000055511151231257827",
    // Infinities and NaNs, in any case, with and without a payload.
    "inf",
    "INF",
    "-inf",
    "infinity",
    "-Infinity",
    "infin",
    "nan",
    "-nan",
    "NaN",
    "nan(abc_1)",
    "nan(",
    "nan()x",
    // What is not a number, or not only one.
    "",
    "-",
    ".",
    "-.",
    "e5",
    " 1",
    "+1",
    "0x10",
    "1,5",
    "1.5.5",
    "12abc",
    "--1",
    "in",
    "na",
};

TEST(PortableNumbers, FloatsAreReadAsTheStandardLibraryReadsThem) {
  for (const char* text : kTexts) ExpectSameAsStandard(text);
}

TEST(PortableNumbers, AFloatIsReadTheSameWhateverTheLocaleSaysAPointIs) {
  // A locale with a decimal comma, where one is installed; the C locale is put back after.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  for (const char* text : {"12.5", "0.1", "1.5e3", "1,5"}) ExpectSameAsStandard(text);
  std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(PortableNumbers, AFloatsBitsTellZerosAndNaNsApart) {
  EXPECT_EQ(portable::FloatBits(1.0f), 0x3f800000u);
  EXPECT_EQ(portable::FloatBits(-0.0f), 0x80000000u);
  EXPECT_NE(portable::FloatBits(0.0f), portable::FloatBits(-0.0f));
  EXPECT_EQ(portable::FloatBits(std::nanf("")), portable::FloatBits(std::nanf("")));
}

}  // namespace
