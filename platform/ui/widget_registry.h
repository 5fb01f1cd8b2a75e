#pragma once

#include "platform/engine/component_registry.h"

namespace engine {

// Registers the interface widgets by the names scene data uses ("Text", "Button", ...).
void RegisterWidgets(ComponentRegistry& registry);

}  // namespace engine
