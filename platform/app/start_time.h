#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A moment the wall clock starts at, and the local time zone's offset from UTC then.
struct StartTime {
  std::int64_t unixSeconds = 0;
  std::int32_t utcOffsetSeconds = 0;
};

// Reads a local date and time in ISO 8601, "2026-03-10T09:00:00" (seconds optional), with an
// optional UTC offset: "Z", "+07:00", "-0530" or "+07". Without an offset the time is the
// system time zone's at that date. Years 1970 to 9999; an offset within 14 hours of UTC.
// Nullopt, with the reason in `error`, for anything else (a day the month lacks included).
std::optional<StartTime> ParseStartTime(std::string_view text, std::string* error = nullptr);

// The system time zone's offset from UTC now. Nullopt, with the reason in `error`, beyond 14
// hours (no time zone is; a TZ such as "XYZ-20" says so), as an offset written in a start time is.
std::optional<std::int32_t> SystemUtcOffsetNow(std::string* error = nullptr);

// The local date and time of `start` with its offset: "2026-03-10T09:00:00+07:00".
std::string FormatStartTime(const StartTime& start);

}  // namespace engine
