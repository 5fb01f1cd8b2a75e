#pragma once

#include <nlohmann/json.hpp>

#include "scene/game_session.h"

namespace scene {

// The parts of the driver's state, one per group of controllers.
void DescribeRewards(GameSession& session, nlohmann::json& state);
// The cat shop's rows and scroll, the quick-buy offer and the new-cat announcement.
void DescribeShop(GameSession& session, nlohmann::json& state);

}  // namespace scene
