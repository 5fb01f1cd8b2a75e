#pragma once

#include <cstddef>

namespace store {
class KeyValueStore;
}

namespace core {

// A new highest cat at catalogue position `idx` opens its shop rows: "Unlocked" + the
// buyable level of that position and "Unlockable" + the unlockable one, from the tuning
// lists. A list too short for the position opens nothing (and says so in the log).
void OpenShopRows(store::KeyValueStore& kv, std::size_t idx);

// Whether the Cash features are switched on.
bool CashFeaturesOn();

}  // namespace core
