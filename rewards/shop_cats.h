#pragma once

#include <cstdint>

#include "platform/engine/component.h"

// The cat shop. For now it only counts the requests to refresh its masks and prices; the
// rows themselves are drawn by the scene's buy buttons.
class ShopCats : public engine::BehaviourOf<ShopCats> {
 public:
  ~ShopCats() override;
  static ShopCats* instance;

  // Refreshes the shop's masks and prices.
  void MaskCats() { ++maskRefreshes; }
  std::int64_t maskRefreshes = 0;

  void Awake() override;
  void OnDestroy() override;
};
