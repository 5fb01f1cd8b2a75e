#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace engine {

// Makes components by their type name, as the scene data names them.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  void Register(std::string name) {
    Add(std::move(name), [] { return std::make_unique<T>(); });
  }
  void Add(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }
  // A new component carrying its type name, or null for an unknown name.
  std::unique_ptr<Component> Create(std::string_view name) const;
  bool Knows(std::string_view name) const { return factories_.count(std::string(name)) != 0; }
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

// Registers the engine's own components: colliders and audio sources (the widgets have
// their own, RegisterWidgets in platform/ui/widget_registry.h).
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
