/*
 * Converts between second or day counts and calendar dates with the chrono calendar, and reads the
 * system's clock. The system clock takes its local time from the system's time zone, while the
 * manual clock shifts its own seconds by a fixed offset and shares the zone-free conversion.
 */
#include "platform/app/wall_clock.h"

#include <chrono>
#include <ctime>

namespace engine {

LocalDateTime CivilFromUnix(std::int64_t seconds) {
  using namespace std::chrono;
  const sys_seconds t{std::chrono::seconds{seconds}};
  // Rounds towards the past, so the time of day is never negative: -1 second is day -1 at
  // 23:59:59, not day 0.
  const auto days = floor<std::chrono::days>(t);
  const year_month_day ymd{days};
  const hh_mm_ss<std::chrono::seconds> tod{t - days};
  return {static_cast<int>(ymd.year()),
          static_cast<std::int32_t>(static_cast<unsigned>(ymd.month())),
          static_cast<std::int32_t>(static_cast<unsigned>(ymd.day())),
          static_cast<std::int32_t>(tod.hours().count()),
          static_cast<std::int32_t>(tod.minutes().count()),
          static_cast<std::int32_t>(tod.seconds().count())};
}

std::int64_t DaysFromCivil(std::int32_t year, std::int32_t month, std::int32_t day) {
  using namespace std::chrono;
  // The date must exist; ParseStartTime checks that before calling.
  const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                           std::chrono::day{static_cast<unsigned>(day)}};
  return sys_days{ymd}.time_since_epoch().count();
}

std::int64_t SystemWallClock::UnixSeconds() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemWallClock::LocalNow() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

LocalDateTime ManualWallClock::LocalNow() const { return CivilFromUnix(UnixSeconds() + offset_); }

}  // namespace engine
