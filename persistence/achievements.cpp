#include "persistence/achievements.h"

#include "core/game_events.h"
#include "core/game_handler.h"

Achievements* Achievements::instance = nullptr;

Achievements::~Achievements() {
  if (instance == this) instance = nullptr;
  if (current == this) current = nullptr;
}

void Achievements::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (current == this) current = nullptr;
}

void Achievements::Awake() {
  instance = this;
  current = this;
  // Every purchase counts toward "buy 50 cats" and the daily "buy 10 cats".
  Subscribe<core::CatBought>([this](const core::CatBought&) {
    if (buy50Cats != 50) ++buy50Cats;
    if (buy10Cats != 10) ++buy10Cats;
  });
  // The game controller's rules say which counters a merge advances; auto-merges and drops
  // onto a bed also count for the daily tasks.
  Subscribe<core::MergeMade>([](const core::MergeMade& merge) {
    GameHandler* game = GameHandler::instance;
    if (!game) return;
    if (merge.automatic || merge.ontoBed) game->UpdateDailyTasks();
    game->UpdateAchievements(static_cast<std::int32_t>(merge.position));
  });
}
