/*
 * Ties each widget type to a string key in the registry the caller passes in; the key is spelled
 * out apart from the type, so renaming a class leaves scene data that uses the key valid.
 */
#include "platform/ui/widget_registry.h"

#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"

namespace engine {

void RegisterWidgets(ComponentRegistry& registry) {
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
  registry.Register<ScrollView>("ScrollView");
}

}  // namespace engine
