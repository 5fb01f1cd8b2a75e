#include "core/cash_text.h"

#include <cmath>
#include <cstdio>

namespace core {

float RoundCash(float cash) {
  const float hundredths = cash * 100.0f;
  // nearbyint rounds exact halves to even under the default rounding mode.
  return static_cast<float>(std::nearbyint(hundredths)) / 100.0f;
}

std::string FloatText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char text[32];
  std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
  return text;
}

}  // namespace core
