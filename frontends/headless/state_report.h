#pragma once

#include <nlohmann/json.hpp>

#include "scene/game_session.h"

namespace headless {

// The whole game state as the driver's "state" command reports it.
nlohmann::json DescribeState(scene::GameSession& session);

// What the game still waits for from outside, as "settle" reports it: `downloads` (the
// addresses of requests in flight, without credentials or queries) and `sdk` (the advertising
// SDK's answers still to come). Both empty: nothing is pending.
nlohmann::json DescribePending(scene::GameSession& session);
// Whether DescribePending would list anything.
bool AnythingPending(scene::GameSession& session);

// One object as the driver's "find" command reports it.
nlohmann::json DescribeObject(const engine::GameObject& object);

}  // namespace headless
