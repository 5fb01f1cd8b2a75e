#include "platform/engine/random.h"

namespace engine {

std::int32_t Random::Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t bits;
  do {
    bits = engine_();
  } while (bits >= limit);
  return static_cast<std::int32_t>(minInclusive + static_cast<std::int64_t>(bits % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes both ends reachable.
  constexpr std::uint32_t kSteps = (1u << 24) - 1;
  const float unit = static_cast<float>(engine_() >> 40) / static_cast<float>(kSteps);
  const float value = minInclusive + (maxInclusive - minInclusive) * unit;
  return unit >= 1.0f ? maxInclusive : value;
}

}  // namespace engine
