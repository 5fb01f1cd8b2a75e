#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The redemptions the announcement line may tell of: the rows of the sheet "Redemptions",
// fetched from where the tuning sheets come from. Nothing on the device makes one up.
namespace cashout {

// One redemption: who redeemed what.
struct Redemption {
  std::string userId, reward;
  friend bool operator==(const Redemption&, const Redemption&) = default;
};

// The sheet's rows after its header row: column A the user ID, column B the reward's name,
// both trimmed of surrounding spaces. A row lacking either is skipped.
std::vector<Redemption> ParseRedemptions(std::string_view csv);

// Which redemptions were announced this run. Rows are told apart by what they say; a row
// that appears twice in the feed is two redemptions and may be announced twice.
class AnnouncedRedemptions {
 public:
  // The first redemption of `feed` not announced yet, now counted as announced.
  std::optional<Redemption> TakeNext(const std::vector<Redemption>& feed);

 private:
  std::map<std::pair<std::string, std::string>, std::size_t> announced_;
};

}  // namespace cashout
