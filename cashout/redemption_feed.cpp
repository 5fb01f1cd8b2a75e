/*
 * Turns the sheet's text into rows and hands them out one at a time. The parsed feed carries no
 * announced state, so a freshly parsed copy can be passed to the same AnnouncedRedemptions on each
 * call.
 */
#include "cashout/redemption_feed.h"

#include "config/csv_reader.h"

namespace cashout {
namespace {

std::string Trimmed(const std::string& field) {
  const auto first = field.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return field.substr(first, field.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::vector<Redemption> ParseRedemptions(std::string_view csv) {
  std::vector<Redemption> rows;
  CsvReader reader = CsvReader::FromText(csv);
  std::vector<std::string> row;
  for (bool header = true; reader.Next(row); header = false) {
    // The size check comes before the indexing below, since a blank line gives only one field.
    if (header || row.size() < 2) continue;
    Redemption r{Trimmed(row[0]), Trimmed(row[1])};
    if (!r.userId.empty() && !r.reward.empty()) rows.push_back(std::move(r));
  }
  return rows;
}

// With A announced once and the feed A, A, B, the first A is passed over (0 < 1), the second is
// returned (1 < 1 fails) and A's count becomes 2.
std::optional<Redemption> AnnouncedRedemptions::TakeNext(const std::vector<Redemption>& feed) {
  std::map<std::pair<std::string, std::string>, std::size_t> seen;
  for (const Redemption& r : feed) {
    const auto key = std::make_pair(r.userId, r.reward);
    // The n-th copy of a row is new once fewer than n copies were announced.
    if (seen[key]++ < announced_[key]) continue;
    ++announced_[key];
    return r;
  }
  return std::nullopt;
}

}  // namespace cashout
