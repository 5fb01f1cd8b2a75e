#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace persistence {

// Date-times as the date tracker stores them: 100-nanosecond ticks since 0001-01-01 00:00
// UTC, packed into a signed 64-bit number whose top bit marks a local time (so the stored
// text is negative).
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Seconds from 0001-01-01 to 1970-01-01.
inline constexpr std::int64_t kUnixEpochSeconds = 62'135'596'800;

// The ticks of a count of seconds since 1970-01-01 UTC.
constexpr std::int64_t TicksFromUnix(std::int64_t unixSeconds) {
  return (unixSeconds + kUnixEpochSeconds) * kTicksPerSecond;
}

// The packed form of a UTC time (ticks) kept as a local date-time.
std::int64_t PackLocalDateTime(std::int64_t utcTicks);
// The UTC ticks of a packed date-time (local or not); nothing for a number that holds no
// date between the years 1 and 9999.
std::optional<std::int64_t> UnpackDateTime(std::int64_t packed);

// "yyyy-MM-dd HH:mm:ss" of UTC ticks shifted by `offsetSeconds` (the local time zone's).
std::string DateTimeText(std::int64_t utcTicks, std::int64_t offsetSeconds);

}  // namespace persistence
