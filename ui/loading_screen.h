#pragma once

#include "config/loading_progress.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"

// Covers the game until the five tuning sheets are in place (downloaded, or read from the
// device when the download fails or is slow) and the advertising SDK is ready; offers a retry
// when the SDK is not. The tuning loader counts its steps and sets `error`
// (config::LoadingProgress), which no longer keeps the game covered.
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

 private:
  // Shows the game; tells the player once when it plays with sheets from the device.
  void Reveal();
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
