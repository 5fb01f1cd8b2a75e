#include "core/watched_ads.h"

#include <cstdint>
#include <string>

#include <spdlog/spdlog.h>

#include "core/duration.h"
#include "platform/store/key_value_store.h"

namespace core {
namespace {

// Takes 30 minutes off the countdown under `key`.
bool Shorten(store::KeyValueStore& kv, const std::string& key) {
  const std::string text = kv.GetString(key, DurationText(Duration::FullDay()));
  spdlog::debug("{}: {} left before shortening", key, text);
  const auto left = ParseDuration(text);
  if (!left) {
    spdlog::error("{}: \"{}\" is not a countdown; it is left as it is", key, text);
    return false;
  }
  kv.SetString(key, DurationText(*left - Duration::Minutes(30)));
  return true;
}

}  // namespace

void CountWatchedAd(store::KeyValueStore& kv, int cards, const std::function<void()>& shortened) {
  const std::int32_t watched = kv.GetInt("AdsWatched", 0);
  // A stored count at its limit stays there instead of wrapping round.
  kv.SetInt("AdsWatched", watched < INT32_MAX ? watched + 1 : watched);
  for (int i = 0; i < cards; ++i) {
    const std::string card = std::to_string(i);
    if (kv.GetInt("Status3Ads" + card, 0) != 0 && Shorten(kv, "Time1" + card) && shortened) shortened();
    if (kv.GetInt("Status5Ads" + card, 0) != 0 && Shorten(kv, "Time2" + card) && shortened) shortened();
  }
}

}  // namespace core
