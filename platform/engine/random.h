#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's one random source. Seeded once; the same seed gives the same draws on every
// platform (the mapping from raw bits to ranges is our own, not the library's).
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  // An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive);
  // A float in [minInclusive, maxInclusive], both ends reachable.
  float Range(float minInclusive, float maxInclusive);
  // Raw 64 random bits.
  std::uint64_t Next() { return engine_(); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
