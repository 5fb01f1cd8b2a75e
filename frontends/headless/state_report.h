#pragma once

#include <nlohmann/json.hpp>

#include "scene/game_session.h"

namespace headless {

// The whole game state as the driver's "state" command reports it.
nlohmann::json DescribeState(scene::GameSession& session);

// One object as the driver's "find" command reports it.
nlohmann::json DescribeObject(const engine::GameObject& object);

}  // namespace headless
