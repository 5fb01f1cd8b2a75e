/*
 * Builds components by looking up a factory under a type name, and registers the engine's own two
 * types.
 */
#include "platform/engine/component_registry.h"

#include "platform/engine/audio.h"
#include "platform/engine/physics2d.h"

namespace engine {

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  auto it = factories_.find(name);
  if (it == factories_.end()) return nullptr;
  auto component = it->second();
  // The factory does not set the name, so it is stamped here from the map's key; clones then copy
  // it.
  component->typeName_ = it->first;
  return component;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (auto& [name, factory] : factories_) names.push_back(name);
  return names;
}

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register<Collider2D>("Collider2D");
  registry.Register<AudioSource>("AudioSource");
}

}  // namespace engine
