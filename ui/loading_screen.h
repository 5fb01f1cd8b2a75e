#pragma once

#include "config/loading_progress.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"

// Covers the game until the five tuning sheets have arrived and the advertising SDK is ready;
// offers a retry when something is missing at the end. The tuning loader counts its steps
// and sets `error` (config::LoadingProgress).
class LoadinScreen : public engine::BehaviourOf<LoadinScreen>, public config::LoadingProgress {
 public:
  ~LoadinScreen() override;
  static LoadinScreen* instance;

  engine::Slider* slider = nullptr;
  engine::Text* loadingTxt = nullptr;
  // The retry button, hidden until needed.
  engine::GameObject* button = nullptr;
  // The game screen's root, hidden while loading.
  engine::GameObject* game = nullptr;
  // Counts one loading step; at the last step reveals the game or offers a retry.
  void LoadGame() override;
  // The retry button: hides itself and decides again.
  void RetryLoading();
  // Shows the game and hides the loading screen, whatever the state.
  void Loaded();

  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void Methods(engine::MethodTable& t) override;
};

// Makes the loading cat blink at random moments, at most a second apart.
class LoadingCatAnimation : public engine::BehaviourOf<LoadingCatAnimation> {
 public:
  engine::GameObject* eyesOpen = nullptr;
  engine::GameObject* eyesClosed = nullptr;
  void Start() override { Toggle(); }
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("eyesOpen", eyesOpen);
    v.Field("eyesClosed", eyesClosed);
  }

 private:
  void Toggle();
};
