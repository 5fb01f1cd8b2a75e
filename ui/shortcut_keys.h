#pragma once

#include <vector>

#include "platform/engine/component.h"

namespace engine {
class GameObject;
}
class QuitConfirmation;

// The game's keys on a keyboard (and a phone's back button): Escape closes the topmost open
// pop-up as its close button would, or, with none open, asks before quitting; M switches the
// sound on or off as the settings pop-up's sound button does.
class ShortcutKeys : public engine::BehaviourOf<ShortcutKeys> {
 public:
  // The pop-ups Escape closes, in drawing order (the last one shown is on top), and at the
  // same place of `closeButtons` the button that closes each.
  std::vector<engine::GameObject*> popUps;
  std::vector<engine::GameObject*> closeButtons;
  // The settings pop-up's sound button, whose listeners M runs.
  engine::GameObject* soundButton = nullptr;
  QuitConfirmation* quit = nullptr;

  // Escape: presses the close button of the topmost pop-up shown. Nothing happens while that
  // button cannot be pressed (hidden, or its panel busy); with no pop-up shown, asks to quit.
  void Back();
  // M: the sound button's listeners, also while the settings pop-up is closed.
  void ToggleSound();

  void Start() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;
};
