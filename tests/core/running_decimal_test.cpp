#include "core/running_decimal.h"

#include <random>

#include <gtest/gtest.h>

namespace {

// Sums on the digits agree with the big integers' own, across signs, carries and borrows.
TEST(AddDecimalTexts, AgreesWithBigIntegers) {
  const char* cases[][2] = {
      {"0", "0"},
      {"0", "-7"},
      {"999", "1"},
      {"-999", "-1"},
      {"1000", "-1"},
      {"-1000", "1"},
      {"5", "-5"},
      {"-5", "5"},
      {"1", "-1000000"},
      {"123", "-122"},
      {"10000000000000000000000", "-1"},
      {"99999999999999999999", "99999999999999999999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c[0]) + " + " + c[1]);
    const core::Amount sum = *core::ParseAmount(c[0]) + *core::ParseAmount(c[1]);
    EXPECT_EQ(core::AddDecimalTexts(c[0], c[1]), core::AmountText(sum));
    EXPECT_EQ(core::AddDecimalTexts(c[1], c[0]), core::AmountText(sum));
  }
}

// A balance walked by random incomes and purchases, and changed behind its back now and then,
// always reads as the big integer's own text.
TEST(RunningDecimal, FollowsTheAmountThroughStepsAndJumps) {
  std::mt19937_64 random(7);
  core::RunningDecimal text;
  core::Amount balance = 0;
  for (int i = 0; i < 2000; ++i) {
    core::Amount step(static_cast<long>(random() % 2000000) - 1000000);
    if (i % 97 == 0) step *= core::Amount("1000000000000000000000000000");
    if (i % 211 == 0) balance -= 12345;  // a price paid outside the running sum
    balance += step;
    ASSERT_EQ(text.After(balance, step), core::AmountText(balance)) << "step " << i;
  }
}

}  // namespace
