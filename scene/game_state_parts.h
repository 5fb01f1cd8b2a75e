#pragma once

#include <nlohmann/json.hpp>

#include "scene/game_session.h"

namespace scene {

// The parts of the driver's state, one per group of controllers.
void DescribeRewards(GameSession& session, nlohmann::json& state);
// The spin wheel and the offline reward.
void DescribeSpin(GameSession& session, nlohmann::json& state);
// The rating window ("rating") and the first-run tutorial ("tutorial").
void DescribeRatingAndTutorial(GameSession& session, nlohmann::json& state);
void DescribeCashout(GameSession& session, nlohmann::json& state);
// Double income, the balloon mode, the balloon clock and the gift spawner.
void DescribePowerUps(GameSession& session, nlohmann::json& state);
// The cat shop's rows and scroll, the quick-buy offer and the new-cat announcement.
void DescribeShop(GameSession& session, nlohmann::json& state);

}  // namespace scene
