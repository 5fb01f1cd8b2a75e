#include "rewards/shop_cats.h"

#include "core/game_events.h"

ShopCats* ShopCats::instance = nullptr;

ShopCats::~ShopCats() {
  if (instance == this) instance = nullptr;
}

void ShopCats::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ShopCats::Awake() {
  instance = this;
  // A raised price shows in the shop's rows at once.
  Subscribe<core::PriceRaised>([this](const core::PriceRaised&) { MaskCats(); });
}
