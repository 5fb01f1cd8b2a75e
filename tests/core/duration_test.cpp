/*
 * Checks the text form of durations in both directions, the countdown arithmetic built on it, and
 * the rounding of cash amounts for display. The duration tests compare tick counts as well as
 * text, because several texts can mean the same duration. All of it works on plain values, so no
 * scene, store or clock is needed.
 */
#include "core/duration.h"

#include <gtest/gtest.h>

#include "core/cash_text.h"

namespace {

using core::Duration;
using core::DurationText;
using core::ParseDuration;

// A tick is the last of seven decimal places, so a second has 10,000,000 of them.
constexpr std::int64_t kSecond = Duration::kTicksPerSecond;

TEST(DurationText, ParsesAndFormatsEveryPartOfTheForm) {
  struct Case {
    const char* text;
    std::int64_t ticks;
    const char* formatted;  // how it is written back
  };
  const Case cases[] = {
      {"23:59:59", 86399 * kSecond, "23:59:59"},
      {"00:00:00", 0, "00:00:00"},
      {"-00:00:00", 0, "00:00:00"},
      {"-00:20:00", -1200 * kSecond, "-00:20:00"},
      {"1.02:00:00", (86400 + 7200) * kSecond, "1.02:00:00"},
      {"-3.00:00:01", -(3 * 86400 + 1) * kSecond, "-3.00:00:01"},
      {"00:00:01.5", kSecond + kSecond / 2, "00:00:01.5000000"},
      {"00:00:00.0000001", 1, "00:00:00.0000001"},
      {"9999999.23:59:59", (9999999LL * 86400 + 86399) * kSecond, "9999999.23:59:59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = ParseDuration(c.text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->ticks, c.ticks);
    EXPECT_EQ(DurationText(*parsed), c.formatted);
    // Ticks are compared here, not text, since "-00:00:00" comes back without its sign and
    // "00:00:01.5" with seven decimals.
    EXPECT_EQ(ParseDuration(DurationText(*parsed))->ticks, c.ticks) << "round trip";
  }
}

TEST(DurationText, AnythingElseIsNotADuration) {
  // Hours, minutes and seconds need two digits each, 24 hours must be written as a day, days and
  // decimals stop at seven digits, and no surrounding whitespace is accepted, not even a final
  // newline.
  for (const char* bad :
       {"", "23:59", "24:00:00", "00:60:00", "00:00:60", "1:00:00", "00:00:00.", "00:00:00.12345678",
        "00:00:00 ", " 00:00:00", "+00:00:00", "--00:00:01", ".00:00:00", "12345678.00:00:00", "1.2.00:00:00",
        "ab:cd:ef", "00-00-00", "00:00:00:00", "23:59:59\n"}) {
    EXPECT_FALSE(ParseDuration(bad)) << '"' << bad << '"';
  }
}

TEST(DurationText, AFreshCountdownLosesThirtyMinutesAndGoesBelowZero) {
  EXPECT_EQ(DurationText(Duration::FullDay() - Duration::Minutes(30)), "23:29:59");
  EXPECT_EQ(DurationText(*ParseDuration("00:10:00") - Duration::Minutes(30)), "-00:20:00");
  // Zero already counts as run out, while a single remaining tick does not.
  EXPECT_TRUE(ParseDuration("00:00:00")->RunOut());
  EXPECT_TRUE(ParseDuration("-00:00:01")->RunOut());
  EXPECT_FALSE(ParseDuration("00:00:00.0000001")->RunOut());
  // Forty-eight videos take a fresh countdown below zero.
  Duration d = Duration::FullDay();
  // 48 times 30 minutes is 86400 seconds, one more than the 86399 of a fresh countdown.
  for (int i = 0; i < 48; ++i) d = d - Duration::Minutes(30);
  EXPECT_TRUE(d.RunOut());
  EXPECT_EQ(DurationText(d), "-00:00:01");
}

TEST(CashText, RoundsToCentsHalfToEvenAndWritesTheShortestForm) {
  struct Case {
    float cash;
    const char* shown;
  };
  // 0.125 and 0.375 are exact in binary, so they are true ties and go to the even cent. 9.996
  // rounds to 10.00 and then loses its trailing zeros.
  const Case cases[] = {{0.125f, "0.12"},    {0.375f, "0.38"},    {2.5f, "2.5"}, {12.34f, "12.34"},
                        {100, "100"},        {9.996f, "10"},      {0, "0"},      {1.5f, "1.5"},
                        {599.99f, "599.99"}, {123.456f, "123.46"}};
  for (const Case& c : cases) EXPECT_EQ(core::CashText(c.cash), c.shown) << c.cash;
  // FloatText does not round to cents, so the third decimal stays.
  EXPECT_EQ(core::FloatText(9.996f), "9.996");
  EXPECT_EQ(core::FloatText(120.5f), "120.5");
}

}  // namespace
