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

  // The level (1-based) whose unlock video is pending.
  std::int32_t catToUnlock = 0;
  // Asks for the video that unlocks level `index` in the shop (reward 1).
  void UnlockCat(std::int32_t index);
  // The video was watched: the level can be bought.
  void RewardCat();

  void Awake() override;
  void Methods(engine::MethodTable& t) override;
  void OnDestroy() override;
};
