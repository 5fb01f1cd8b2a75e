#include "core/currency.h"

#include "platform/app/portable_numbers.h"
#include "platform/engine/utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace core {
namespace {

bool IsCanonicalInteger(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

struct Row {
  const char* suffix;
  int exponent;  // divisor 10^exponent; the row applies above 10^exponent - 1
};
constexpr std::array<Row, 11> kRows{{{"K", 3},
                                     {"M", 6},
                                     {"B", 9},
                                     {"T", 12},
                                     {"Q", 15},
                                     {"QT", 18},
                                     {"S", 21},
                                     {"SEP", 24},
                                     {"O", 27},
                                     {"N", 30},
                                     {"D", 33}}};

Amount PowerOfTen(int exponent) {
  Amount p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
  return p;
}

// Per row: its divisor, its threshold (divisor - 1) and divisor / 100 (for two decimals).
struct RowNumbers {
  Amount divisor, threshold, hundredth;
};

const std::array<RowNumbers, kRows.size()>& Numbers() {
  static const auto numbers = [] {
    std::array<RowNumbers, kRows.size()> n;
    for (std::size_t i = 0; i < kRows.size(); ++i) {
      n[i].divisor = PowerOfTen(kRows[i].exponent);
      n[i].threshold = n[i].divisor - 1;
      n[i].hundredth = PowerOfTen(kRows[i].exponent - 2);
    }
    return n;
  }();
  return numbers;
}

// The index of the row for an amount (the highest whose threshold it exceeds), or -1.
int RowFor(const Amount& amount) {
  const auto& numbers = Numbers();
  for (int i = static_cast<int>(kRows.size()) - 1; i >= 0; --i)
    if (amount > numbers[static_cast<std::size_t>(i)].threshold) return i;
  return -1;
}

}  // namespace

std::optional<Amount> ParseAmount(std::string_view text) {
  if (!IsCanonicalInteger(text)) return std::nullopt;
  Amount a;
  // The check above guarantees GMP sees only digits (it would skip white space itself).
  if (a.set_str(std::string(text), 10) != 0) return std::nullopt;
  return a;
}

Amount AmountFromInt64(std::int64_t value) {
  if (value >= std::numeric_limits<long>::min() && value <= std::numeric_limits<long>::max())
    return Amount(static_cast<long>(value));
  return Amount(std::to_string(value), 10);
}

std::string AmountText(const Amount& amount) { return amount.get_str(10); }

std::optional<std::int64_t> ParseInt64(std::string_view text) {
  if (!IsCanonicalInteger(text)) return std::nullopt;
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  if (!IsCanonicalInteger(text)) return std::nullopt;
  std::int32_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<float> ParseFloat(std::string_view text) {
  if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())))
    return std::nullopt;
  float v = 0;
  auto [end, ec] = portable::FloatFromChars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<std::pair<std::int32_t, std::int32_t>> ParsePair(const std::string& row) {
  const std::size_t comma = row.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const auto a = ParseInt32(row.substr(0, comma)), b = ParseInt32(row.substr(comma + 1));
  if (!a || !b) return std::nullopt;
  return std::make_pair(*a, *b);
}

std::optional<std::string> AbbreviateLabel(const Amount& amount) {
  const int row = RowFor(amount);
  if (row < 0) return std::nullopt;
  const RowNumbers& n = Numbers()[static_cast<std::size_t>(row)];
  const Amount q = amount / n.divisor;  // positive: truncation is the floor
  std::string text = AmountText(q) + kRows[static_cast<std::size_t>(row)].suffix;
  if (text.size() > 2) return text;
  // One digit and a one-letter suffix: the amount's first three digits give the digit and
  // the two decimals, cut rather than rounded.
  const std::string lead = AmountText(Amount(amount / n.hundredth));
  std::string shown(1, lead[0]);
  shown.append(".").append(lead, 1, 2).append(kRows[static_cast<std::size_t>(row)].suffix);
  return shown;
}

bool AbbreviateLabelText(std::string& text) {
  std::size_t first = 0;
  if (!text.empty() && text.front() == '-') first = 1;
  if (first == text.size()) return false;
  for (std::size_t i = first; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  if (first == 1) return false;  // every negative amount is below 1000
  // Leading zeros are allowed in an amount's text but are not digits of its value.
  const std::size_t lead = text.find_first_not_of('0');
  if (lead == std::string::npos) return false;
  const std::size_t digits = text.size() - lead;
  if (digits <= 3) return false;
  // The highest row whose divisor 10^e has no more digits than the amount.
  const std::size_t row = std::min((digits - 1) / 3, kRows.size()) - 1;
  const std::string_view suffix = kRows[row].suffix;
  const std::size_t quotient = digits - static_cast<std::size_t>(kRows[row].exponent);
  if (quotient == 1 && suffix.size() == 1) {
    // One digit and a one-letter suffix: the first three digits, cut rather than rounded.
    const char shown[5] = {text[lead], '.', text[lead + 1], text[lead + 2], suffix[0]};
    text.assign(shown, sizeof shown);
    return true;
  }
  text.erase(0, lead);
  text.resize(quotient);
  text.append(suffix);
  return true;
}

std::string AbbreviateWhole(const Amount& amount) {
  const int row = RowFor(amount);
  if (row < 0) return AmountText(amount);
  const auto r = static_cast<std::size_t>(row);
  return AmountText(Amount(amount / Numbers()[r].divisor)) + kRows[r].suffix;
}

Amount RaisedPrice(const Amount& price) {
  const std::string text = AmountText(price);
  float asFloat = 0;
  auto [end, ec] = portable::FloatFromChars(text.data(), text.data() + text.size(), asFloat);
  const float product = asFloat * 1.22f;
  if (ec == std::errc() && std::isfinite(product)) {
    // nearbyint rounds half to even in the default rounding mode; the result is integral,
    // so the big integer takes it exactly.
    return Amount(std::nearbyint(static_cast<double>(product)));
  }
  Amount scaled = price * 122;
  Amount q, r;
  mpz_fdiv_qr_ui(q.get_mpz_t(), r.get_mpz_t(), scaled.get_mpz_t(), 100);
  const unsigned long twice = 2 * r.get_ui();
  if (twice > 100 || (twice == 100 && mpz_odd_p(q.get_mpz_t()))) q += 1;
  return q;
}

}  // namespace core

std::string AbbrevationUtility::AbbreviateNumber(std::int64_t number) {
  struct Key {
    std::int64_t value;
    const char* suffix;
  };
  static constexpr Key kKeys[] = {{1000000000, "B"}, {1000000, "M"}, {1000, "K"}};
  // The magnitude of the most negative number has no 64-bit form; unsigned arithmetic holds it.
  const std::uint64_t magnitude =
      number < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  // Whole-number arithmetic throughout: a float rounds 999999999 up to a billion ("0B") and
  // loses digits of quotients beyond 2^24.
  for (const Key& key : kKeys)
    if (magnitude >= static_cast<std::uint64_t>(key.value))
      return std::to_string(number / key.value) + key.suffix;
  return std::to_string(number);
}

std::string StringExt::Truncate(std::string_view value, int maxLength) {
  return std::string(
      value.substr(0, engine::Utf8PrefixBytes(value, static_cast<std::size_t>(std::max(maxLength, 0)))));
}
