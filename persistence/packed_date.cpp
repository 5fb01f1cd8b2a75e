#include "persistence/packed_date.h"

#include <cstdio>

#include "platform/app/wall_clock.h"

namespace persistence {

namespace {

constexpr std::uint64_t kLocalFlag = 0x8000'0000'0000'0000ull;
constexpr std::int64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFll;
// Local times just before the year 1 in UTC wrap around below this ceiling.
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000ll;
constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// The last tick of 9999-12-31.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999ll;

}  // namespace

std::int64_t PackLocalDateTime(std::int64_t utcTicks) {
  std::int64_t ticks = utcTicks;
  if (ticks < 0) ticks += kTicksCeiling;
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks & kTicksMask) | kLocalFlag);
}

std::optional<std::int64_t> UnpackDateTime(std::int64_t packed) {
  std::int64_t ticks = packed & kTicksMask;
  if ((static_cast<std::uint64_t>(packed) & kLocalFlag) != 0 && ticks > kTicksCeiling - kTicksPerDay)
    ticks -= kTicksCeiling;
  // A UTC time up to a day outside the range is still a local date within it.
  if (ticks < -kTicksPerDay || ticks > kMaxTicks + kTicksPerDay) return std::nullopt;
  return ticks;
}

std::string DateTimeText(std::int64_t utcTicks, std::int64_t offsetSeconds) {
  const std::int64_t seconds = utcTicks / kTicksPerSecond - kUnixEpochSeconds + offsetSeconds;
  const engine::LocalDateTime t = engine::CivilFromUnix(seconds);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

}  // namespace persistence
