#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>

// What both of the game's standard libraries have, written once: the browser build's older
// one lacks std::bit_cast and the floating-point std::from_chars.
namespace portable {

// A float's bits (std::bit_cast<std::uint32_t>(value)).
inline std::uint32_t FloatBits(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// std::from_chars(first, last, value) for a float in the general format: an optional '-',
// digits with an optional point and exponent, or inf, infinity, nan, nan(chars), in any case;
// no spaces, no '+', no hexadecimal. Correctly rounded and independent of the locale. A value
// too large for a float, or so small it rounds to zero, is result_out_of_range and leaves
// `value` as it was, as is a text with no number (invalid_argument).
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);

}  // namespace portable
