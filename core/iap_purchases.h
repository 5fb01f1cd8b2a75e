#pragma once

#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"

// Auto-merge runs bought in advance: a stored counter and its display.
class IAPPurchases : public engine::BehaviourOf<IAPPurchases> {
 public:
  ~IAPPurchases() override;
  static IAPPurchases* instance;

  // Shows the number of runs left; its parent is the display, shown only while above 0.
  engine::Text* purchasedMergesTxt = nullptr;

  // Spends one purchased run and starts it.
  void UsePurchasedAutoMerge();
  // Adds five runs.
  void PurchaseAutoMerges();

  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override { engine::RefField(v, "purchasedMergesTxt", purchasedMergesTxt); }
  void Methods(engine::MethodTable& t) override;

 private:
  void Show(std::int32_t count, bool showDisplay);
};
