/*
 * Adds one to the stored start counter and passes the new number to the rating window, when one is
 * bound.
 */
#include "services/game_manager.h"

#include <limits>

#include "platform/engine/game_object.h"
#include "platform/engine/services.h"
#include "platform/store/key_value_store.h"
#include "services/rate_game.h"

void GameManager::Init() {
  store::KeyValueStore& kv = *services().store;
  const std::int32_t before = kv.GetInt("gameOpenCounter", 0);
  // At the 32-bit maximum the count stays put, since adding one would overflow.
  const std::int32_t count = before < std::numeric_limits<std::int32_t>::max() ? before + 1 : before;
  kv.SetInt("gameOpenCounter", count);
  if (rateGame) rateGame->Init(count);
}

void GameManager::VisitFields(engine::FieldVisitor& v) { engine::RefField(v, "rateGame", rateGame); }
