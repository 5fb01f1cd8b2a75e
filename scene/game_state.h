#pragma once

#include <nlohmann/json.hpp>

#include "scene/game_session.h"

namespace scene {

// Adds what the game's controllers know to the driver's state: the balance, the beds, the
// purchase counters, the prices, the grid layout, pop-ups and notices.
void DescribeGame(GameSession& session, nlohmann::json& state);

}  // namespace scene
