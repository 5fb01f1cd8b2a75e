/*
 * Keeps a stored count of auto-merge runs and mirrors it in a text whose parent object is the
 * display. Start sets the display up from the store; afterwards a purchase or a use changes the
 * stored count first and then passes the new number to Show. Using a run also calls
 * GameHandler::StartMerge.
 */
#include "core/iap_purchases.h"

#include <cstdint>

#include "core/game_handler.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/store/saturating_count.h"

IAPPurchases* IAPPurchases::instance = nullptr;

namespace {
constexpr const char* kKey = "PurchasedAutoMerges";
}

IAPPurchases::~IAPPurchases() {
  // Awake of a later object may have replaced the pointer, so only the current holder clears it.
  if (instance == this) instance = nullptr;
}

void IAPPurchases::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void IAPPurchases::Show(std::int32_t count, bool showDisplay) {
  if (!purchasedMergesTxt) return;
  purchasedMergesTxt->text = std::to_string(count);
  if (engine::GameObject* display = purchasedMergesTxt->gameObject()->parent()) {
    // A count above 0 leaves the visibility alone unless showDisplay asks for it.
    if (count == 0) display->SetActive(false);
    if (showDisplay) display->SetActive(true);
  }
}

void IAPPurchases::Start() {
  const std::int32_t count = services().store->GetInt(kKey, 0);
  if (count == 0) {
    if (purchasedMergesTxt && purchasedMergesTxt->gameObject()->parent())
      purchasedMergesTxt->gameObject()->parent()->SetActive(false);
  } else if (purchasedMergesTxt) {
    purchasedMergesTxt->text = std::to_string(count);
  }
}

void IAPPurchases::UsePurchasedAutoMerge() {
  store::KeyValueStore& kv = *services().store;
  const std::int32_t count = kv.GetInt(kKey, 0);
  // Stops at zero, so the stored count is never lowered below it.
  if (count <= 0) return;
  kv.SetInt(kKey, count - 1);
  Show(count - 1, false);
  if (GameHandler::instance) GameHandler::instance->StartMerge();
}

void IAPPurchases::PurchaseAutoMerges() {
  store::KeyValueStore& kv = *services().store;
  const std::int32_t count = store::AddToCount(kv, kKey, 5);
  Show(count, true);
}

void IAPPurchases::Methods(engine::MethodTable& t) {
  t.Add("UsePurchasedAutoMerge", [this] { UsePurchasedAutoMerge(); });
  t.Add("PurchaseAutoMerges", [this] { PurchaseAutoMerges(); });
}
