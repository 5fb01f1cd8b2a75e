/*
 * Converts between tick counts and duration text. Parsing moves one index from left to right
 * through sign, days, clock and fraction, and gives nothing at the first part that does not fit;
 * the sign is applied last, to the whole sum. Printing splits the magnitude back into the same
 * parts.
 */
#include "core/duration.h"

#include <cstdio>
#include <limits>

namespace core {
namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

// Two digits at `at`, at most `max`.
std::optional<std::int64_t> TwoDigits(std::string_view t, std::size_t at, int max) {
  if (at + 2 > t.size() || !Digit(t[at]) || !Digit(t[at + 1])) return std::nullopt;
  const int v = (t[at] - '0') * 10 + (t[at + 1] - '0');
  if (v > max) return std::nullopt;
  return v;
}

}  // namespace

std::optional<Duration> ParseDuration(std::string_view t) {
  bool negative = false;
  std::size_t i = 0;
  if (i < t.size() && t[i] == '-') {
    negative = true;
    ++i;
  }
  // Days: digits up to a "." that comes before the first ":".
  std::int64_t days = 0;
  // A dot after the first colon starts the fraction, so "01:00:00.5" has no days while
  // "1.02:00:00" has one.
  const std::size_t colon = t.find(':', i), dot = t.find('.', i);
  if (dot != std::string_view::npos && (colon == std::string_view::npos || dot < colon)) {
    // 9999999 days are about 8.64e18 ticks, below the 64-bit limit of about 9.22e18.
    if (dot == i || dot - i > 7) return std::nullopt;  // seven digits keep every span in 64 bits
    for (; i < dot; ++i) {
      if (!Digit(t[i])) return std::nullopt;
      days = days * 10 + (t[i] - '0');
    }
    ++i;
  }
  const auto h = TwoDigits(t, i, 23);
  // The length is tested before the separator is read, so text ending after the hours is refused,
  // not read past its end.
  if (!h || i + 2 >= t.size() || t[i + 2] != ':') return std::nullopt;
  const auto m = TwoDigits(t, i + 3, 59);
  if (!m || i + 5 >= t.size() || t[i + 5] != ':') return std::nullopt;
  const auto s = TwoDigits(t, i + 6, 59);
  if (!s) return std::nullopt;
  i += 8;
  std::int64_t fraction = 0;
  if (i < t.size()) {
    if (t[i] != '.') return std::nullopt;
    ++i;
    const std::size_t digits = t.size() - i;
    if (digits == 0 || digits > 7) return std::nullopt;
    // Missing places count as zeros, which makes the fraction a tick count: ".5" becomes 5000000
    // and ".0000001" becomes 1.
    for (std::size_t k = 0; k < 7; ++k) {
      if (k < digits && !Digit(t[i + k])) return std::nullopt;
      fraction = fraction * 10 + (k < digits ? t[i + k] - '0' : 0);
    }
  }
  const std::int64_t ticks =
      ((days * 86400 + *h * 3600 + *m * 60 + *s) * Duration::kTicksPerSecond) + fraction;
  return Duration{negative ? -ticks : ticks};
}

std::string DurationText(Duration d) {
  // The magnitude in unsigned arithmetic: the most negative span has no positive twin.
  const bool negative = d.ticks < 0;
  // Adding one before negating turns the lowest value into 2^63 - 1, which fits; the one is given
  // back in unsigned arithmetic.
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(-(d.ticks + 1)) + 1 : static_cast<std::uint64_t>(d.ticks);
  const std::uint64_t perSecond = Duration::kTicksPerSecond;
  const std::uint64_t fraction = magnitude % perSecond, seconds = magnitude / perSecond;
  const std::uint64_t days = seconds / 86400, rest = seconds % 86400;
  char text[64];
  int n = 0;
  n += std::snprintf(text + n, sizeof text - n, "%s", negative ? "-" : "");
  if (days > 0) n += std::snprintf(text + n, sizeof text - n, "%llu.", static_cast<unsigned long long>(days));
  // For example, 93780 seconds are one day and 7380 seconds, printed as "1.02:03:00".
  n += std::snprintf(
      text + n, sizeof text - n, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(rest / 3600),
      static_cast<unsigned long long>(rest / 60 % 60), static_cast<unsigned long long>(rest % 60));
  if (fraction > 0)
    std::snprintf(text + n, sizeof text - n, ".%07llu", static_cast<unsigned long long>(fraction));
  return text;
}

}  // namespace core
