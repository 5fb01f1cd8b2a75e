#include "rewards/shop_cats.h"

#include <spdlog/spdlog.h>

#include "core/game_events.h"
#include "core/game_handler.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"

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

void ShopCats::UnlockCat(std::int32_t index) {
  catToUnlock = index;
  spdlog::info("playvideo");
  if (GameHandler::instance) GameHandler::instance->PlayRewardedAd(1);
  events().Publish(core::UnlockVideoAsked{index});  // the new-cat pop-up closes
}

void ShopCats::RewardCat() {
  services().store->SetInt("Unlocked" + std::to_string(catToUnlock), 1);
  spdlog::info("cat {} unlocked", catToUnlock);
  MaskCats();
}

void ShopCats::Methods(engine::MethodTable& t) {
  t.Add("MaskCats", [this] { MaskCats(); });
  t.Add("UnlockCat", [this](const engine::Arg& a) {
    if (auto* x = std::get_if<std::int64_t>(&a)) UnlockCat(static_cast<std::int32_t>(*x));
  });
}
