#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// A signed time span in 100-nanosecond ticks, as the withdrawal countdowns keep it.
struct Duration {
  std::int64_t ticks = 0;

  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static Duration Seconds(std::int64_t s) { return {s * kTicksPerSecond}; }
  static Duration Minutes(std::int64_t m) { return Seconds(m * 60); }
  // A fresh countdown: 23 h 59 min 59 s.
  static Duration FullDay() { return Seconds(23 * 3600 + 59 * 60 + 59); }

  friend Duration operator-(Duration a, Duration b) { return {a.ticks - b.ticks}; }
  friend auto operator<=>(Duration, Duration) = default;
  // Zero or negative: a countdown that has run out.
  bool RunOut() const { return ticks <= 0; }
};

// Parses the invariant duration text: an optional "-", an optional whole number of days and
// a ".", then hours, minutes and seconds as two digits each joined by ":" (hours 0-23,
// minutes and seconds 0-59), then an optional "." and one to seven fraction digits.
// "23:59:59", "1.02:00:00", "-00:20:00". Nothing for any other text.
std::optional<Duration> ParseDuration(std::string_view text);

// The same form: days only when there are any, the fraction only when there is one
// (seven digits). The inverse of ParseDuration for every span it gives.
std::string DurationText(Duration d);

}  // namespace core
