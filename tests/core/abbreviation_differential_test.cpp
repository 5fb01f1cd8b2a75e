// The label abbreviation works on the decimal text alone; the big-integer path (parse, then
// AbbreviateLabel) is its reference. Both must give the same label for every text a label can
// hold: every row's edges, powers of ten up to 10^3000, negatives, texts with leading zeros,
// texts that are not amounts, and random ones.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/currency.h"

namespace {

// What the label holds after the big-integer path.
std::string Reference(const std::string& text) {
  const auto amount = core::ParseAmount(text);
  if (!amount) return text;
  return core::AbbreviateLabel(*amount).value_or(text);
}

std::string Fast(std::string text) {
  const std::string before = text;
  const bool rewrote = core::AbbreviateLabelText(text);
  EXPECT_EQ(rewrote, text != before) << before;
  return text;
}

void ExpectSame(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) ASSERT_EQ(Fast(text), Reference(text)) << "text: \"" << text << "\"";
}

std::string Nines(std::size_t n) { return std::string(n, '9'); }
std::string PowerOfTen(std::size_t e) { return "1" + std::string(e, '0'); }

TEST(AbbreviationDifferential, EveryRowEdgeAndPowerOfTenUpTo3000Digits) {
  std::vector<std::string> texts;
  for (std::size_t e = 0; e <= 3000; ++e) {
    texts.push_back(PowerOfTen(e));
    texts.push_back(Nines(e + 1));  // 10^(e+1) - 1: the edge below the next row
    texts.push_back("1" + std::string(e, '0') + "1");
    texts.push_back("5" + std::string(e, '4'));
  }
  // 1234567... with two decimals that come from real digits, at every row.
  for (std::size_t e = 3; e <= 40; ++e) {
    std::string t = "1";
    for (std::size_t i = 0; i < e; ++i) t += static_cast<char>('2' + i % 8);
    texts.push_back(t);
  }
  ExpectSame(texts);
}

TEST(AbbreviationDifferential, NegativesZerosAndLeadingZeros) {
  std::vector<std::string> texts = {"0",
                                    "00",
                                    "-0",
                                    "-00",
                                    "999",
                                    "0999",
                                    "-999",
                                    "-1000",
                                    "0001000",
                                    "-0001000",
                                    "0000000000000000000000000000000000000000000001",
                                    "0" + PowerOfTen(33),
                                    "000" + Nines(36),
                                    "-" + PowerOfTen(3000)};
  for (std::size_t e = 3; e <= 36; ++e) {
    texts.push_back("-" + PowerOfTen(e));
    texts.push_back("00" + PowerOfTen(e));
    texts.push_back("0" + Nines(e));
  }
  ExpectSame(texts);
}

TEST(AbbreviationDifferential, TextsThatAreNotAmountsStayAsTheyAre) {
  ExpectSame({"", "-", "--1000", "+1000", " 1000", "1000 ", "1,000", "1.5e9", "1.23K", "abc", "12a45",
              "1000-", "\xef\xbc\x91\xef\xbc\x90\xef\xbc\x90\xef\xbc\x90",
              std::string("10\0"
                          "00",
                          5),
              "9999999999999999999999999999999999999999x"});
}

TEST(AbbreviationDifferential, RandomTextsAgree) {
  std::mt19937_64 random(20261224);
  auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  std::vector<std::string> texts;
  for (int i = 0; i < 20000; ++i) {
    std::string t;
    if (pick(8) == 0) t += '-';
    for (std::size_t z = pick(4) == 0 ? pick(4) : 0; z > 0; --z) t += '0';
    // Mostly the lengths labels hold; some far longer.
    const std::size_t digits = pick(10) == 0 ? 1 + pick(3001) : 1 + pick(45);
    for (std::size_t d = 0; d < digits; ++d) t += static_cast<char>('0' + pick(10));
    // Now and then one byte that makes it something else.
    if (pick(20) == 0) t[pick(t.size())] = static_cast<char>(pick(256));
    texts.push_back(t);
  }
  ExpectSame(texts);
}

}  // namespace
