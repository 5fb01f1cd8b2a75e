#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/currency.h"

namespace core {

// A points entry of the tuning ("12.0K", "15T", "300") as an amount: the first abbreviation
// found of ".0K", ".0M", ".0B", ".0T" and a bare "T" becomes its zeros, and what is left must
// be the digits of a whole amount. Nothing for any other text (1.5K) and for a negative
// amount: a reward never takes from the balance.
std::optional<Amount> ExpandPoints(std::string_view entry);

// The points reward for a highest level: the list's entry at that position (the level used
// directly as a 0-based position), expanded. Nothing when the position is outside the list or
// the entry does not expand; `why` then says which.
std::optional<Amount> PointsForLevel(const std::vector<std::string>& list, std::int64_t level,
                                     std::string& why);

}  // namespace core
