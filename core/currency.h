#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <gmpxx.h>

namespace core {

// A currency amount: an integer without upper limit. In memory a big integer; in templates,
// the store and labels its decimal text.
using Amount = mpz_class;

// Parses the decimal text of an amount: an optional "-" and one or more ASCII digits,
// nothing else (no spaces, no "+", no grouping). Returns nothing for any other text.
std::optional<Amount> ParseAmount(std::string_view text);

// A 64-bit number as an amount, exactly: GMP's C++ class takes only `long`, which is 32 bits in
// the browser build.
Amount AmountFromInt64(std::int64_t value);

// The culture-invariant decimal text: "-" and digits, "0" for zero.
std::string AmountText(const Amount& amount);

// Parses a whole 64-bit number in the same strict form; never throws, never uses the locale.
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<std::int32_t> ParseInt32(std::string_view text);
// Parses a decimal number ("12", "-0.5", "1e3") without the locale; nothing if malformed.
std::optional<float> ParseFloat(std::string_view text);

// A tuning row "a,b" of two whole numbers; nothing when it is not exactly that.
std::optional<std::pair<std::int32_t, std::int32_t>> ParsePair(const std::string& row);

// The label form of an amount: below 1000 nothing (the label stays as it is), else the
// quotient by the row's power of ten with its suffix, and two cut (never rounded) decimals
// when the quotient is one digit and the suffix one letter: 1234 -> "1.23K", 10^18 -> "1QT".
std::optional<std::string> AbbreviateLabel(const Amount& amount);

// AbbreviateLabel done on the decimal text alone, in place: the row follows from the number
// of digits and the shown digits are the leading ones, so no big-integer work is needed.
// Leaves any text that is not an amount, and amounts below 1000, as they are; returns
// whether it rewrote the text.
bool AbbreviateLabelText(std::string& text);

// The offline-income form: the same rows without decimals, the plain number below 1000.
std::string AbbreviateWhole(const Amount& amount);

// A purchase raises a price by 22 %: the price as a single-precision float times 1.22,
// rounded half to even. Prices beyond float range use the exact price x 122 / 100.
Amount RaisedPrice(const Amount& price);

}  // namespace core

// The small 64-bit abbreviation (K, M, B only).
class AbbrevationUtility {
 public:
  static std::string AbbreviateNumber(std::int64_t number);
};

// Text helpers.
class StringExt {
 public:
  // The first `maxLength` characters of `value` (code points), or `value` when it is no longer.
  static std::string Truncate(std::string_view value, int maxLength);
};
