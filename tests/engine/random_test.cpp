/*
 * Fixes the behaviour of the seeded random generator: equal seeds give equal sequences, the exact
 * draws for a seed stay put, and both Range overloads keep to their limits. The integer range
 * leaves out its maximum, while the float range may return it. Seeds are constants, so each run
 * sees the same draws.
 */
#include <cstdint>
#include <limits>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/random.h"

namespace engine {
namespace {

TEST(RandomTest, SameSeed_SameSequence_ReseedStartsOver) {
  Random a(42), b(42), other(43);
  std::vector<std::int32_t> fromA, fromB, fromOther;
  // Draws are interleaved, so generators that shared state would not give equal lists for a and b.
  for (int i = 0; i < 32; ++i) {
    fromA.push_back(a.Range(0, 1000));
    fromB.push_back(b.Range(0, 1000));
    fromOther.push_back(other.Range(0, 1000));
  }
  EXPECT_EQ(fromA, fromB);
  EXPECT_NE(fromA, fromOther);

  a.Seed(42);
  EXPECT_EQ(a.Range(0, 1000), fromA[0]);
}

TEST(RandomTest, Sequence_IsFixedForASeed) {
  // Saved games and replays depend on these exact draws on every platform and compiler.
  Random r(2026);
  std::vector<std::int32_t> ints;
  for (int i = 0; i < 6; ++i) ints.push_back(r.Range(0, 100));
  EXPECT_THAT(ints, ::testing::ElementsAre(1, 20, 41, 6, 74, 61));
  // Drawn after the six integers, so it also depends on how much of the raw sequence they used up.
  EXPECT_FLOAT_EQ(r.Range(0.0f, 1.0f), 0.290817767f);

  // The raw generator is the standard's 64-bit Mersenne Twister, whose 10000th draw from its
  // default seed the language fixes.
  Random standard(5489);
  for (int i = 1; i < 10000; ++i) standard.Next();
  EXPECT_EQ(standard.Next(), 9981545732273789042ull);
}

TEST(RandomTest, IntRange_ExcludesMax_EmptyRangeGivesMin) {
  struct Case {
    std::int32_t min, max;
  };
  for (Case c : {Case{0, 2}, Case{-3, 3}, Case{7, 8},
                 Case{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}}) {
    Random r(7);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 400; ++i) {
      std::int32_t v = r.Range(c.min, c.max);
      ASSERT_GE(v, c.min) << c.min << ".." << c.max;
      ASSERT_LT(v, c.max) << c.min << ".." << c.max;
      seen.insert(v);
    }
    // Widened before subtracting because the full int32 span overflows 32 bits. Small ranges must
    // show each value: -3..3 has six, -3 to 2.
    if (static_cast<std::int64_t>(c.max) - c.min <= 6) {
      EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min)) << "every value drawn: " << c.min;
    }
  }
  Random r(7);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(RandomTest, FloatRange_StaysWithinBothEnds) {
  struct Case {
    float min, max;
  };
  for (Case c : {Case{0, 1}, Case{-2.5f, 2.5f}, Case{100, 100.5f}}) {
    Random r(11);
    // Both start at the opposite end, so the first draw replaces them. For 0..1 they must end up
    // below 0.01 and above 0.99.
    float lo = c.max, hi = c.min;
    for (int i = 0; i < 2000; ++i) {
      float v = r.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LE(v, c.max);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    // Spread over the range, not stuck at one end.
    EXPECT_LT(lo, c.min + (c.max - c.min) * 0.01f);
    EXPECT_GT(hi, c.max - (c.max - c.min) * 0.01f);
  }
  Random r(11);
  EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
}  // namespace engine
