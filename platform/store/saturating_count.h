#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/store/key_value_store.h"

namespace store {

// A count plus `amount`, held at the limits of its 32 bits instead of wrapping round: a count
// played for years, or one a damaged store left at its limit, stays there.
constexpr std::int32_t SaturatingAdd(std::int32_t count, std::int64_t amount) {
  constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
  // Both within 64 bits: a 32-bit count and an amount clamped first cannot overflow the sum.
  const std::int64_t sum = std::int64_t{count} + std::clamp(amount, 2 * kLow, 2 * kHigh);
  return static_cast<std::int32_t>(std::clamp(sum, kLow, kHigh));
}

// The same for the 64-bit counts stored as decimal text.
constexpr std::int64_t SaturatingAdd64(std::int64_t count, std::int64_t amount) {
  constexpr std::int64_t kHigh = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kLow = std::numeric_limits<std::int64_t>::min();
  if (amount > 0 && count > kHigh - amount) return kHigh;
  if (amount < 0 && count < kLow - amount) return kLow;
  return count + amount;
}

// Adds one to a count still below its target; a count at or beyond it (a damaged store may hold
// any number) stays as it is.
constexpr void AdvanceToTarget(std::int32_t& count, std::int32_t target) {
  if (count < target) ++count;
}

// Adds `amount` to the integer entry `key` (absent counts as 0), held at its limits; answers
// the new count.
inline std::int32_t AddToCount(KeyValueStore& kv, std::string_view key, std::int64_t amount = 1) {
  const std::int32_t count = SaturatingAdd(kv.GetInt(key, 0), amount);
  kv.SetInt(key, count);
  return count;
}

}  // namespace store
