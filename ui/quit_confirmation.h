#pragma once

#include "platform/engine/component.h"

namespace engine {
class GameObject;
}

// Asks before the game closes: a small pop-up with its own backdrop, above everything (the
// loading screen too). "Quit" asks the application to close, which the front end does as its
// own close would (with the quit save); "Keep playing" and the close button hide it. The game
// runs on beneath it.
class QuitConfirmation : public engine::BehaviourOf<QuitConfirmation> {
 public:
  ~QuitConfirmation() override;
  static QuitConfirmation* instance;

  // The pop-up with its backdrop, hidden until asked.
  engine::GameObject* popUp = nullptr;
  // The card inside it that pops in and out ("PopUpOpen", "PopUpClose").
  engine::GameObject* card = nullptr;

  // Shows the question.
  void Ask();
  // Hides it; the game goes on.
  void KeepPlaying();
  // Asks the application to close, and hides the question.
  void Quit();
  bool shown() const;

  void Awake() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void Methods(engine::MethodTable& t) override;
};
