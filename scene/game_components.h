#pragma once

#include "platform/engine/component_registry.h"

namespace scene {

// Every component type the game scene may name: the engine's and the game's behaviours.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace scene
