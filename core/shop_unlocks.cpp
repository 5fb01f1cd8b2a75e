/*
 * Turns a catalogue position into stored shop flags and reports the Cash switch. OpenShopRows
 * hands each of two tuning lists to Open, which writes 1 under the prefix joined to the list's
 * entry.
 */
#include "core/shop_unlocks.h"

#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "config/google_sheets_data_load.h"
#include "platform/store/key_value_store.h"

namespace core {
namespace {

void Open(store::KeyValueStore& kv, const char* prefix, const std::vector<std::string>* list,
          std::size_t idx) {
  if (!list || idx >= list->size()) {
    spdlog::warn("no {} row for catalogue position {}", prefix, idx);
    return;
  }
  // An entry "7" with the prefix "Unlocked" sets "Unlocked7".
  kv.SetInt(std::string(prefix) + (*list)[idx], 1);
}

}  // namespace

void OpenShopRows(store::KeyValueStore& kv, std::size_t idx) {
  GoogleSheetsDataLoad* tuning = GoogleSheetsDataLoad::instance;
  // Without tuning, both calls get null and only log.
  Open(kv, "Unlocked", tuning ? &tuning->buyablePetLeves : nullptr, idx);
  Open(kv, "Unlockable", tuning ? &tuning->unlockablePetLevels : nullptr, idx);
}

bool CashFeaturesOn() {
  return GoogleSheetsDataLoad::instance && GoogleSheetsDataLoad::instance->adjustSDKOpen;
}

}  // namespace core
