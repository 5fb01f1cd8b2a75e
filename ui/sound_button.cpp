#include "ui/sound_button.h"

#include "platform/engine/audio.h"
#include "platform/engine/scene.h"
#include "platform/ui/widgets.h"

namespace {
// The switched-off look: the button's own colours, greyed.
constexpr engine::Color kOn{1, 1, 1, 1};
constexpr engine::Color kOff{0.62f, 0.6f, 0.6f, 1};
}  // namespace

void SoundButton::Refresh() {
  const engine::Audio* audio = services().audio;
  // The game's sound switch treats a volume above 0.1 as on.
  const bool on = !audio || audio->masterVolume() > 0.1f;
  if (engine::GameObject* state = gameObject()->Find("State"))
    if (auto* label = state->GetComponent<engine::Text>()) {
      const std::string text = services().Localized(on ? "On" : "Off");
      if (label->text != text) label->text = text;
    }
  if (auto* image = gameObject()->GetComponent<engine::Image>()) image->color = on ? kOn : kOff;
}
