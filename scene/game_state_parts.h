#pragma once

#include <nlohmann/json.hpp>

#include "scene/game_session.h"

namespace scene {

// The parts of the driver's state, one per group of controllers.
void DescribeRewards(GameSession& session, nlohmann::json& state);
// Double income, the balloon mode, the balloon clock and the gift spawner.
void DescribePowerUps(GameSession& session, nlohmann::json& state);

}  // namespace scene
