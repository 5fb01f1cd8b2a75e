#include "scene/game_components.h"

#include "core/abbreviate_numbers.h"
#include "core/currency_generator.h"
#include "core/game_handler.h"
#include "persistence/achievements.h"
#include "persistence/state_saving.h"
#include "platform/sdk/daily_rewards.h"
#include "rewards/shop_cats.h"
#include "services/google_admob_controller.h"
#include "ui/navigation.h"
#include "ui/sound_manager.h"

namespace scene {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  engine::RegisterEngineComponents(registry);
  registry.Register<engine::DailyRewards>("DailyRewards");
  registry.Register<GameHandler>("GameHandler");
  registry.Register<CurrencyGenerator>("CurrencyGenerator");
  registry.Register<AbbreviateNumbers>("AbbreviateNumbers");
  registry.Register<StateSaving>("StateSaving");
  registry.Register<Achievements>("Achievements");
  registry.Register<ShopCats>("ShopCats");
  registry.Register<Navigation>("Navigation");
  registry.Register<SoundManager>("SoundManager");
  registry.Register<GoogleAdMobController>("GoogleAdMobController");
}

}  // namespace scene
