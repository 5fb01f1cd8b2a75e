#include "core/running_decimal.h"

#include <algorithm>

namespace core {
namespace {

// -1, 0 or 1 as the magnitude `a` is below, equal to or above `b` (digits, no sign).
int CompareMagnitudes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  const int c = a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Adds the magnitude `b` into the magnitude `a` (at least as long) in place: the work stops
// where the carry does, so a small step costs its own digits, not the sum's.
void AddInto(std::string& a, std::size_t from, std::string_view b) {
  int carry = 0;
  const std::size_t n = a.size() - from;
  for (std::size_t i = 0; i < n; ++i) {
    if (i >= b.size() && !carry) return;
    char& digit = a[a.size() - 1 - i];
    int d = digit - '0' + carry + (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
    carry = d >= 10 ? 1 : 0;
    digit = static_cast<char>('0' + d - 10 * carry);
  }
  if (carry) a.insert(a.begin() + static_cast<std::ptrdiff_t>(from), '1');
}

// Takes the magnitude `b` from the larger magnitude `a` in place, then drops leading zeros.
void SubtractFrom(std::string& a, std::size_t from, std::string_view b) {
  int borrow = 0;
  const std::size_t n = a.size() - from;
  for (std::size_t i = 0; i < n; ++i) {
    if (i >= b.size() && !borrow) break;
    char& digit = a[a.size() - 1 - i];
    int d = digit - '0' - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
    borrow = d < 0 ? 1 : 0;
    digit = static_cast<char>('0' + d + 10 * borrow);
  }
  std::size_t first = from;
  while (first + 1 < a.size() && a[first] == '0') ++first;
  a.erase(from, first - from);
}

}  // namespace

void AddDecimalText(std::string& a, std::string_view b) {
  const bool negA = !a.empty() && a[0] == '-', negB = !b.empty() && b[0] == '-';
  const std::size_t from = negA ? 1 : 0;
  const std::string_view mb = negB ? b.substr(1) : b;
  if (negA == negB) {
    if (mb.size() > a.size() - from) a.insert(from, mb.size() - (a.size() - from), '0');
    AddInto(a, from, mb);
    return;
  }
  // Opposite signs: the larger magnitude keeps its sign.
  const int c = CompareMagnitudes(std::string_view(a).substr(from), mb);
  if (c == 0) {
    a = "0";
  } else if (c > 0) {
    SubtractFrom(a, from, mb);
  } else {
    std::string larger(mb);
    SubtractFrom(larger, 0, std::string_view(a).substr(from));
    a = negB ? "-" + larger : larger;
  }
}

std::string AddDecimalTexts(std::string_view a, std::string_view b) {
  std::string sum(a);
  AddDecimalText(sum, b);
  return sum;
}

const std::string& RunningDecimal::After(const Amount& amount, const Amount& added) {
  if (amount - added == last_) {
    AddDecimalText(text_, AmountText(added));
  } else {
    text_ = AmountText(amount);
  }
  last_ = amount;
  return text_;
}

}  // namespace core
