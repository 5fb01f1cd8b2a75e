#pragma once

#include <string>
#include <string_view>

#include "core/currency.h"

namespace core {

// The decimal text of an amount that changes by small steps (the balance, as incomes arrive).
// Printing a big integer costs more than linear time in its digits; adding a step to the text
// kept from last time costs time linear in them, so a tick stays cheap at any balance.
class RunningDecimal {
 public:
  // The text of `amount`, which is usually the last amount asked for plus `added`. Any other
  // amount (changed by other means in between) is printed afresh.
  const std::string& After(const Amount& amount, const Amount& added);

 private:
  Amount last_ = 0;
  std::string text_ = "0";
};

// Adds the amount `b` to the amount `a`, both canonical decimal texts, on the digits and in
// place: a short `b` costs its own length and the carry's, not `a`'s.
void AddDecimalText(std::string& a, std::string_view b);
// The same as a new text.
std::string AddDecimalTexts(std::string_view a, std::string_view b);

}  // namespace core
