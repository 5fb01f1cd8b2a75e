#pragma once

#include <string>

namespace core {

// Cash as the displays show it: times 100 in single precision, rounded to the nearest whole
// number with exact halves to the even one, divided by 100 (0.125 shows 0.12, 0.375 0.38).
float RoundCash(float cash);

// A single-precision number in general form: at most seven significant digits and no
// trailing zeros ("2.5", "12.34", "100"; "1.5E+07" when large).
std::string FloatText(float value);

// Both: the rounded Cash in general form.
inline std::string CashText(float cash) { return FloatText(RoundCash(cash)); }

}  // namespace core
