#include "rewards/shop_cats.h"

ShopCats* ShopCats::instance = nullptr;

ShopCats::~ShopCats() {
  if (instance == this) instance = nullptr;
}

void ShopCats::OnDestroy() {
  if (instance == this) instance = nullptr;
}
