#include "core/currency.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/game_handler.h"
#include "platform/ui/widgets.h"

namespace {

using core::Amount;

Amount Pow10(unsigned long exponent) {
  Amount p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, exponent);
  return p;
}

TEST(ParseAmount, AcceptsAnOptionalMinusAndAsciiDigitsOnly) {
  struct Case {
    const char* text;
    Amount value;
  } cases[] = {
      {"0", 0},
      {"-0", 0},
      {"007", 7},
      {"-12", -12},
      {"123456789012345678901234567890", Amount("123456789012345678901234567890")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = core::ParseAmount(c.text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, c.value);
  }
  EXPECT_EQ(core::AmountText(*core::ParseAmount("-0")), "0");
}

TEST(ParseAmount, RefusesEverythingElse) {
  for (const char* text : {" 12", "12 ", "+1", "1 2", "", "-", "--1", "12a", "1e3", "1.0", "0x10", "1,000",
                           "\xd9\xa3",       // ARABIC-INDIC DIGIT THREE
                           "\xef\xbc\x91"})  // FULLWIDTH DIGIT ONE
  {
    SCOPED_TRACE(text);
    EXPECT_FALSE(core::ParseAmount(text));
    EXPECT_FALSE(core::ParseInt64(text));
    EXPECT_FALSE(core::ParseInt32(text));
  }
}

TEST(ParseInt, RefusesNumbersOutsideTheirWidth) {
  EXPECT_EQ(core::ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  EXPECT_FALSE(core::ParseInt64("9223372036854775808"));
  EXPECT_EQ(core::ParseInt32("2147483647"), 2147483647);
  EXPECT_FALSE(core::ParseInt32("2147483648"));
}

TEST(AmountFromInt64, KeepsEvery64BitNumberExactly) {
  for (const std::int64_t value :
       {std::int64_t{0}, std::int64_t{-1}, std::int64_t{2147483648}, std::int64_t{-2147483649},
        std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
    EXPECT_EQ(core::AmountText(core::AmountFromInt64(value)), std::to_string(value));
  }
}

// Both the balance label and the offline-income text.
TEST(Abbreviation, LabelAndWholeFormsFollowTheRowTable) {
  struct Case {
    Amount amount;
    const char* label;  // the label after AbbreviateTxt
    const char* whole;
  } cases[] = {
      {0, "0", "0"},
      {999, "999", "999"},
      {1000, "1.00K", "1K"},
      {1234, "1.23K", "1K"},
      {1999, "1.99K", "1K"},  // cut, never rounded up
      {9999, "9.99K", "9K"},
      {10000, "10K", "10K"},
      {999999, "999K", "999K"},
      {1000000, "1.00M", "1M"},
      {1500000, "1.50M", "1M"},
      {123456789, "123M", "123M"},
      {Pow10(15), "1.00Q", "1Q"},
      {Pow10(18), "1QT", "1QT"},  // two-letter suffix: no decimals
      {5 * Pow10(19), "50QT", "50QT"},
      {Pow10(21), "1.00S", "1S"},
      {Pow10(24), "1SEP", "1SEP"},
      {Pow10(33), "1.00D", "1D"},
      {Pow10(36), "1000D", "1000D"},  // the last row keeps counting
      {Pow10(40), "10000000D", "10000000D"},
      {-5000, "-5000", "-5000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount.get_str());
    engine::Text label;
    label.text = core::AmountText(c.amount);
    GameHandler::AbbreviateTxt(label);
    EXPECT_EQ(label.text, c.label);
    EXPECT_EQ(core::AbbreviateWhole(c.amount), c.whole);
  }
}

TEST(Abbreviation, LabelThatIsNotAnAmountIsLeftAlone) {
  for (const char* text : {"1.23K", "", "abc", " 1000", "1000 "}) {
    engine::Text label;
    label.text = text;
    GameHandler::AbbreviateTxt(label);
    EXPECT_EQ(label.text, text);
  }
}

TEST(AbbreviateNumber, ShortensToWholeThousandsMillionsAndBillions) {
  struct Case {
    std::int64_t number;
    const char* text;
  } cases[] = {
      {123000, "123K"},
      {456000000, "456M"},
      {789000000000, "789B"},
      {1000, "1K"},
      {1000000, "1M"},
      {-5000, "-5K"},
      {999, "999"},
      {-999, "-999"},
      {0, "0"},
      // Just below a threshold: the row is chosen on the exact number, not a rounded one.
      {999999999, "999M"},
      {-999999999, "-999M"},
      // Quotients beyond float precision keep their digits.
      {std::numeric_limits<std::int64_t>::max(), "9223372036B"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(c.number), c.text);
  }
}

TEST(Truncate, KeepsTheFirstCharactersWithoutSplittingOne) {
  struct Case {
    const char* value;
    int max;
    const char* result;
  } cases[] = {
      {"", 3, ""},
      {"hello", 5, "hello"},
      {"hello", 9, "hello"},
      {"hello", 2, "he"},
      {"hello", 0, ""},
      {"h\xc3\xa9llo", 2, "h\xc3\xa9"},                                         // é: two bytes
      {"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", 2, "\xe6\x97\xa5\xe6\x9c\xac"},  // three-byte characters
      {"a\xf0\x9f\x98\x80"
       "b",
       2, "a\xf0\x9f\x98\x80"},                                     // a four-byte character
      {"\xe6\x97\xa5\xe6\x9c\xac", 2, "\xe6\x97\xa5\xe6\x9c\xac"},  // n equals the length in characters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(StringExt::Truncate(c.value, c.max), c.result);
  }
}

TEST(RaisedPrice, RisesBy22PercentInSinglePrecisionRoundedHalfToEven) {
  struct Case {
    Amount price;
    Amount raised;
  } cases[] = {
      {100, 122},
      {122, 149},
      {25, 30},  // 30.5: down to even
      {75, 92},  // 91.5: up to even
      {4100, 5002},
      // Above 32 bits: no cap.
      {3000000000L, 3660000000L},
      // The float nearest 10^12 is 999999995904; its product rounds to a float as well.
      {Pow10(12), 1220000088064L},
      // The price fits a float but its product does not: the exact rule takes over.
      {3 * Pow10(38), 366 * Pow10(36)},
      {Pow10(40), 122 * Pow10(38)},
      // Beyond float range the exact product's halves go to even too.
      {Pow10(39) + 25, 122 * Pow10(37) + 30},
      {Pow10(39) + 75, 122 * Pow10(37) + 92},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price.get_str());
    EXPECT_EQ(core::RaisedPrice(c.price), c.raised);
  }
}

}  // namespace
