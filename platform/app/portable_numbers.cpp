#include "platform/app/portable_numbers.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace portable {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether [p, last) starts with `word` (lower case), in any case.
bool StartsWithWord(const char* p, const char* last, const char* word) {
  for (; *word; ++p, ++word) {
    if (p == last) return false;
    const char c = (*p >= 'A' && *p <= 'Z') ? static_cast<char>(*p - 'A' + 'a') : *p;
    if (c != *word) return false;
  }
  return true;
}

}  // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;

  if (StartsWithWord(p, last, "inf")) {
    p += StartsWithWord(p, last, "infinity") ? 8 : 3;
    value = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return {p, std::errc()};
  }
  if (StartsWithWord(p, last, "nan")) {
    p += 3;
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (IsDigit(*q) || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z') || *q == '_'))
        ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    value = negative ? -std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::quiet_NaN();
    return {p, std::errc()};
  }

  // The longest prefix that is a number; strtof then only ever sees a number it reads whole.
  std::size_t digits = 0;
  for (; p != last && IsDigit(*p); ++p) ++digits;
  const char* point = nullptr;
  if (p != last && *p == '.') {
    point = p++;
    for (; p != last && IsDigit(*p); ++p) ++digits;
  }
  if (digits == 0) return {first, std::errc::invalid_argument};
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) ++q;
      p = q;
    }
  }

  std::string text(first, p);
  // strtof reads the locale's decimal point; the text's point is always '.'.
  if (point) text.replace(static_cast<std::size_t>(point - first), 1, std::localeconv()->decimal_point);
  errno = 0;
  const float parsed = std::strtof(text.c_str(), nullptr);
  // ERANGE also marks a correctly rounded subnormal, which from_chars accepts.
  if (errno == ERANGE && (parsed == 0.0f || std::isinf(parsed))) return {p, std::errc::result_out_of_range};
  value = parsed;
  return {p, std::errc()};
}

}  // namespace portable
