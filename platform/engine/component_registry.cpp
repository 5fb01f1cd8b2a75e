#include "platform/engine/component_registry.h"

#include "platform/engine/audio.h"
#include "platform/engine/physics2d.h"
#include "platform/ui/widgets.h"

namespace engine {

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  auto it = factories_.find(name);
  if (it == factories_.end()) return nullptr;
  auto component = it->second();
  component->typeName_ = it->first;
  return component;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (auto& [name, factory] : factories_) names.push_back(name);
  return names;
}

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register<Text>("Text");
  registry.Register<Image>("Image");
  registry.Register<Button>("Button");
  registry.Register<Slider>("Slider");
  registry.Register<InputField>("InputField");
  registry.Register<Dropdown>("Dropdown");
  registry.Register<CanvasGroup>("CanvasGroup");
  registry.Register<GridLayout>("GridLayout");
  registry.Register<SpriteRenderer>("SpriteRenderer");
  registry.Register<Canvas>("Canvas");
  registry.Register<Animator>("Animator");
  registry.Register<Collider2D>("Collider2D");
  registry.Register<AudioSource>("AudioSource");
}

}  // namespace engine
