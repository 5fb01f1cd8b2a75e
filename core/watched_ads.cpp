/*
 * Counts a watched ad and shortens the waits it applies to. CountWatchedAd checks two status flags
 * per card, and Shorten rewrites the matching countdown text.
 */
#include "core/watched_ads.h"

#include <cstdint>
#include <string>

#include <spdlog/spdlog.h>

#include "core/duration.h"
#include "platform/store/key_value_store.h"
#include "platform/store/saturating_count.h"

namespace core {
namespace {

// Takes 30 minutes off the countdown under `key`.
bool Shorten(store::KeyValueStore& kv, const std::string& key) {
  // A countdown not stored yet starts from a full day, so its first shortening leaves 23 hours 30
  // minutes.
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
  store::AddToCount(kv, "AdsWatched");
  for (int i = 0; i < cards; ++i) {
    const std::string card = std::to_string(i);
    // The order matters: Shorten runs before the callback is tested, so the countdown is written
    // even without one.
    if (kv.GetInt("Status3Ads" + card, 0) != 0 && Shorten(kv, "Time1" + card) && shortened) shortened();
    if (kv.GetInt("Status5Ads" + card, 0) != 0 && Shorten(kv, "Time2" + card) && shortened) shortened();
  }
}

}  // namespace core
