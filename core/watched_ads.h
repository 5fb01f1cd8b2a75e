#pragma once

#include <functional>

namespace store {
class KeyValueStore;
}

namespace core {

// The bookkeeping of a watched video: "AdsWatched" grows by one, and every running wait of
// the withdrawal orders of cards 0 to `cards` - 1 loses 30 minutes (countdown 1 while
// "Status3Ads" + i is set, countdown 2 while "Status5Ads" + i is). `shortened` runs after
// each countdown written. A countdown that is not a duration text is logged and left as it is.
void CountWatchedAd(store::KeyValueStore& kv, int cards, const std::function<void()>& shortened);

}  // namespace core
