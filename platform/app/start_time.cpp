/*
 * Turns a written local date and time into a moment in UTC plus the zone offset in force then, and
 * back into text. Parsing checks the fixed-position date and time fields first, then takes the
 * offset from the rest of the text or, when nothing follows, asks the system's time zone. Both
 * routes give seconds east of UTC, which are subtracted to reach UTC and added again for printing.
 * The first failed check ends the parse with its reason.
 */
#include "platform/app/start_time.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/app/wall_clock.h"

namespace engine {
namespace {

constexpr std::int32_t kMaxOffsetSeconds = 14 * 3600;

// The whole number written with exactly `count` digits at `at`, or -1.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
  // Text that ends too early gives -1 here, so callers may ask for any position without checking
  // the length first.
  if (at + count > text.size()) return -1;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool Is(std::string_view text, std::size_t at, char c) { return at < text.size() && text[at] == c; }

// The offset written from `at` to the end ("Z", "+07", "+0700", "+07:00"), in seconds.
std::optional<std::int32_t> ParseOffset(std::string_view text, std::size_t at, std::string& why) {
  // The caller comes here only with text left at `at`, so substr cannot throw.
  const std::string_view rest = text.substr(at);
  if (rest == "Z") return 0;
  const bool plus = Is(text, at, '+');
  if (!plus && !Is(text, at, '-')) {
    why = "after the time only a UTC offset may follow (Z, +07:00, -05:30)";
    return std::nullopt;
  }
  const int hours = Digits(text, at + 1, 2);
  int minutes = 0;
  // `end` tracks where the offset should stop: at + 3 for "+07", at + 5 for "+0700", at + 6 for
  // "+07:00". Anything left over is refused below.
  std::size_t end = at + 3;
  if (Is(text, end, ':')) {
    minutes = Digits(text, end + 1, 2);
    end += 3;
  } else if (end < text.size()) {
    minutes = Digits(text, end, 2);
    end += 2;
  }
  if (hours < 0 || minutes < 0 || end != text.size()) {
    why = "the UTC offset must be written as Z, +HH:MM, +HHMM or +HH";
    return std::nullopt;
  }
  const std::int32_t seconds = (hours * 60 + minutes) * 60;
  // Minutes are checked separately because "+07:75" would pass the range test as 8:15. "+14:00" is
  // 50400 seconds and passes; "+14:01" is refused.
  if (minutes > 59 || seconds > kMaxOffsetSeconds) {
    why = "the UTC offset must be within 14 hours of UTC";
    return std::nullopt;
  }
  return plus ? seconds : -seconds;
}

// The system time zone's offset at that local date and time; nullopt when the zone skips it
// (the hour a clock change jumps over) or the system cannot tell.
std::optional<std::int32_t> SystemOffsetAt(int year, int month, int day, int hour, int minute, int second,
                                           std::int64_t asIfUtc) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value makes mktime work out whether daylight saving applies on that date.
  local.tm_isdst = -1;
  const std::time_t unixTime = std::mktime(&local);
  if (unixTime == static_cast<std::time_t>(-1)) return std::nullopt;
  // mktime moves a time that does not exist locally; such a time cannot be started at.
  if (local.tm_hour != hour || local.tm_min != minute || local.tm_mday != day) return std::nullopt;
  // The same clock reading taken as UTC, minus the true moment: 09:00 in a +07:00 zone is 02:00
  // UTC, giving 25200.
  return static_cast<std::int32_t>(asIfUtc - static_cast<std::int64_t>(unixTime));
}

}  // namespace

std::optional<StartTime> ParseStartTime(std::string_view text, std::string* error) {
  std::string why;
  auto fail = [&](const std::string& reason) -> std::optional<StartTime> {
    if (error)
      *error = "\"" + std::string(text.substr(0, 64)) +
               "\" is not a local date and time such as 2026-03-10T09:00:00 or 2026-03-10T09:00:00+07:00: " +
               reason;
    return std::nullopt;
  };
  // All fields are read before any separator is checked; a -1 is caught by the tests below.
  const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2);
  if (year < 0 || !Is(text, 4, '-') || month < 0 || !Is(text, 7, '-') || day < 0)
    return fail("the date must be written as YYYY-MM-DD");
  if (!Is(text, 10, 'T') || hour < 0 || !Is(text, 13, ':') || minute < 0)
    return fail("the time must follow a T, written as HH:MM:SS");
  std::size_t at = 16;
  int second = 0;
  if (Is(text, at, ':')) {
    second = Digits(text, at + 1, 2);
    if (second < 0) return fail("the seconds must be two digits");
    at += 3;
  }
  if (year < 1970) return fail("the year must be from 1970 to 9999");
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // Refuses month 13 or 30 February before the day count is computed.
  if (!date.ok()) return fail("there is no such day");
  if (hour > 23 || minute > 59 || second > 59)
    return fail("the time of day must be from 00:00:00 to 23:59:59");

  const std::int64_t asIfUtc = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  std::optional<std::int32_t> offset;
  if (at < text.size()) {
    offset = ParseOffset(text, at, why);
    if (!offset) return fail(why);
  } else {
    offset = SystemOffsetAt(year, month, day, hour, minute, second, asIfUtc);
    if (!offset) return fail("that time does not exist in the system's time zone");
  }
  return StartTime{asIfUtc - *offset, *offset};
}

std::string FormatStartTime(const StartTime& start) {
  const LocalDateTime local = CivilFromUnix(start.unixSeconds + start.utcOffsetSeconds);
  // The sign is printed on its own, so the magnitude is split: -19800 gives 330 minutes, printed
  // as -05:30.
  const std::int32_t minutes = std::abs(start.utcOffsetSeconds) / 60;
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", local.year, local.month,
                local.day, local.hour, local.minute, local.second, start.utcOffsetSeconds < 0 ? '-' : '+',
                minutes / 60, minutes % 60);
  return text;
}

}  // namespace engine
