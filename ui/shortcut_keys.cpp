/*
 * Polls the keys each frame and acts through buttons the scene already has, so a key does what the
 * button's own listeners do. Back needs `popUps` and `closeButtons` to match index by index; Start
 * only logs a difference in length.
 */
#include "ui/shortcut_keys.h"

#include <spdlog/spdlog.h>

#include "platform/engine/scene.h"
#include "platform/ui/widgets.h"
#include "ui/quit_confirmation.h"

void ShortcutKeys::Start() {
  if (popUps.size() != closeButtons.size())
    spdlog::error("shortcut keys: {} pop-ups but {} close buttons; Escape pairs them in order", popUps.size(),
                  closeButtons.size());
}

void ShortcutKeys::Back() {
  // The test comes before the decrement, so the unsigned index never wraps: three pop-ups give 2,
  // 1, 0, and an empty list skips the loop.
  for (std::size_t i = popUps.size(); i-- > 0;) {
    engine::GameObject* popUp = popUps[i];
    if (!popUp || !popUp->activeInHierarchy()) continue;
    engine::GameObject* close = i < closeButtons.size() ? closeButtons[i] : nullptr;
    if (auto* button = close ? close->GetComponent<engine::Button>() : nullptr) button->Press();
    // Returns even when there was no button to press, so Escape does not reach a pop-up beneath or
    // the quit question.
    return;
  }
  if (quit) quit->Ask();
}

void ShortcutKeys::ToggleSound() {
  // Runs the listeners directly, since Press depends on the button being pressable.
  if (auto* button = soundButton ? soundButton->GetComponent<engine::Button>() : nullptr)
    engine::RunSceneCalls(button->sceneListeners, *soundButton);
}

void ShortcutKeys::Update() {
  const engine::Input& input = scene().input();
  // SDL names a phone's back button "AC Back".
  if (input.GetKeyDown("Escape") || input.GetKeyDown("AC Back")) Back();
  if (input.GetKeyDown("M")) ToggleSound();
}

void ShortcutKeys::VisitFields(engine::FieldVisitor& v) {
  v.Field("popUps", popUps);
  v.Field("closeButtons", closeButtons);
  v.Field("soundButton", soundButton);
  engine::RefField(v, "quit", quit);
}
