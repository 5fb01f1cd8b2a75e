#pragma once

#include <cstdint>

namespace engine {

// A local calendar date and time of day.
struct LocalDateTime {
  std::int32_t year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
  std::int32_t hour = 0, minute = 0, second = 0;
  // yyyymmdd, for comparing calendar days.
  std::int32_t DayNumber() const { return year * 10000 + month * 100 + day; }
};

// The one place the game reads the wall clock (daily resets, offline income). Tests and the
// headless runner set it; the window front end reads the system's.
class WallClock {
 public:
  virtual ~WallClock() = default;
  // Seconds since 1970-01-01 UTC.
  virtual std::int64_t UnixSeconds() const = 0;
  // The local date and time now.
  virtual LocalDateTime LocalNow() const = 0;
};

// The system's clock and time zone.
class SystemWallClock final : public WallClock {
 public:
  std::int64_t UnixSeconds() const override;
  LocalDateTime LocalNow() const override;
};

// A clock that moves only when told: set to a start, then advanced by the virtual clock.
// Its local time is UTC plus a fixed offset.
class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(std::int64_t unixSeconds = 0, std::int32_t utcOffsetSeconds = 0)
      : start_(unixSeconds), offset_(utcOffsetSeconds) {}
  void Set(std::int64_t unixSeconds) {
    start_ = unixSeconds;
    elapsed_ = 0;
  }
  // Moves the clock on by `seconds` (fractions accumulate).
  void Advance(double seconds) { elapsed_ += seconds > 0 ? seconds : 0; }
  std::int64_t UnixSeconds() const override { return start_ + static_cast<std::int64_t>(elapsed_); }
  LocalDateTime LocalNow() const override;
  // The local time zone's offset from UTC.
  std::int32_t utcOffsetSeconds() const { return offset_; }

 private:
  std::int64_t start_;
  std::int32_t offset_;
  double elapsed_ = 0;
};

// The calendar date and time of a count of seconds since 1970-01-01 (no time zone).
LocalDateTime CivilFromUnix(std::int64_t seconds);
// Days from 1970-01-01 to a calendar date.
std::int64_t DaysFromCivil(std::int32_t year, std::int32_t month, std::int32_t day);

}  // namespace engine
