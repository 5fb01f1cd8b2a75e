// Any bytes as currency text, and as an amount of any size: ParseAmount accepts exactly the strict
// decimal form and gives the number back as canonical text; both abbreviations agree with a reference
// that works on the decimal text alone (the row from the digit count, the digits cut, never rounded);
// the label's fast path on the text gives what the big-integer path gives; the float reader both
// builds use reads the bytes exactly as the desktop's std::from_chars does.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/currency.h"
#include "platform/app/portable_numbers.h"

namespace {

constexpr const char* kSuffixes[] = {"K", "M", "B", "T", "Q", "QT", "S", "SEP", "O", "N", "D"};

bool Strict(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The strict form without leading zeros, "0" for any zero.
std::string Canonical(std::string_view text) {
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  return (negative && text != "0" ? "-" : "") + std::string(text);
}

// The row of a canonical text above 999, or nothing: "K" for 4 to 6 digits, ..., "D" from 34.
std::optional<std::size_t> Row(const std::string& text) {
  if (text.front() == '-' || text.size() < 4) return std::nullopt;
  const std::size_t row = (text.size() - 1) / 3;
  return (row < 11 ? row : 11) - 1;
}

std::string Quotient(const std::string& text, std::size_t row) {
  return text.substr(0, text.size() - 3 * (row + 1));
}

std::optional<std::string> ReferenceLabel(const std::string& text) {
  const std::optional<std::size_t> row = Row(text);
  if (!row) return std::nullopt;
  const std::string q = Quotient(text, *row);
  const std::string label = q + kSuffixes[*row];
  if (label.size() > 2) return label;
  return q + "." + text.substr(1, 2) + kSuffixes[*row];
}

std::string ReferenceWhole(const std::string& text) {
  const std::optional<std::size_t> row = Row(text);
  return row ? Quotient(text, *row) + kSuffixes[*row] : text;
}

void CheckAbbreviations(const core::Amount& amount) {
  const std::string text = core::AmountText(amount);
  if (core::ParseAmount(text) != amount) __builtin_trap();
  if (core::AbbreviateLabel(amount) != ReferenceLabel(text)) __builtin_trap();
  if (core::AbbreviateWhole(amount) != ReferenceWhole(text)) __builtin_trap();
}

void CheckFloatReader(std::string_view text) {
  float ours = 42.0f, theirs = 42.0f;
  const auto got = portable::FloatFromChars(text.data(), text.data() + text.size(), ours);
  const auto want = std::from_chars(text.data(), text.data() + text.size(), theirs);
  if (got.ptr != want.ptr || got.ec != want.ec) __builtin_trap();
  if (std::isnan(theirs) != std::isnan(ours) || std::signbit(theirs) != std::signbit(ours)) __builtin_trap();
  if (!std::isnan(theirs) && portable::FloatBits(ours) != portable::FloatBits(theirs)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckFloatReader(text);
  const std::optional<core::Amount> parsed = core::ParseAmount(text);
  if (parsed.has_value() != Strict(text)) __builtin_trap();
  if (parsed) {
    if (core::AmountText(*parsed) != Canonical(text)) __builtin_trap();
    CheckAbbreviations(*parsed);
  }
  // The label's fast path on the text itself: the big-integer path's label, or the text untouched.
  std::string label(text);
  core::AbbreviateLabelText(label);
  const std::optional<std::string> expected = parsed ? core::AbbreviateLabel(*parsed) : std::nullopt;
  if (label != expected.value_or(std::string(text))) __builtin_trap();
  // The same bytes as the magnitude of a big number (big-endian), the first byte's low bit its sign:
  // amounts of every size reach every row.
  if (size > 0) {
    core::Amount amount;
    mpz_import(amount.get_mpz_t(), size - 1, 1, 1, 0, 0, data + 1);
    if (data[0] & 1) amount = -amount;
    CheckAbbreviations(amount);
  }
  return 0;
}
