/*
 * Logs sample abbreviations at debug level, compared with nothing.
 */
#include "core/abbreviate_numbers.h"

#include <spdlog/spdlog.h>

#include "core/currency.h"

void AbbreviateNumbers::Start() {
  // The last two sit exactly on thresholds: "1K" and "1M".
  for (std::int64_t n : {123000LL, 456000000LL, 789000000000LL, 1000LL, 1000000LL})
    spdlog::debug("{} is {}", n, AbbrevationUtility::AbbreviateNumber(n));
}
