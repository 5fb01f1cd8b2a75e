/*
 * Turns a level into a points amount. PointsForLevel picks the list entry at that position, and
 * ExpandPoints writes its abbreviation out as zeros before ParseAmount reads the result.
 */
#include "core/points_reward.h"

#include <string>

namespace core {

namespace {

// Replaces every `from` in `text` with `to`.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
  // again and the loop ends.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

std::optional<Amount> ExpandPoints(std::string_view entry) {
  struct Rule {
    std::string_view abbreviation, zeros;
  };
  // The order matters: ".0T" stands before the bare "T", so "2.0T" becomes 2 and twelve zeros.
  // With "T" first, the decimal point would stay in the text.
  static constexpr Rule kRules[] = {{".0K", "000"},
                                    {".0M", "000000"},
                                    {".0B", "000000000"},
                                    {".0T", "000000000000"},
                                    {"T", "000000000000"}};
  std::string text(entry);
  for (const Rule& rule : kRules) {
    if (text.find(rule.abbreviation) == std::string::npos) continue;
    text = ReplaceAll(std::move(text), rule.abbreviation, rule.zeros);
    break;
  }
  const auto amount = ParseAmount(text);
  if (!amount || *amount < 0) return std::nullopt;
  return amount;
}

std::optional<Amount> PointsForLevel(const std::vector<std::string>& list, std::int64_t level,
                                     std::string& why) {
  // A list of three entries accepts levels 0 to 2.
  if (level < 0 || static_cast<std::uint64_t>(level) >= list.size()) {
    why = "randomPointsRewarded has no entry at position " + std::to_string(level) + " (it has " +
          std::to_string(list.size()) + ")";
    return std::nullopt;
  }
  const std::string& entry = list[static_cast<std::size_t>(level)];
  auto points = ExpandPoints(entry);
  if (!points)
    why = "the randomPointsRewarded entry \"" + entry + "\" at position " + std::to_string(level) +
          " is not a whole amount";
  return points;
}

}  // namespace core
