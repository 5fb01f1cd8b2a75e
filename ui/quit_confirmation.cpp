/*
 * Shows and hides the quit question and passes a yes on as a flag in the shared services. Ask and
 * KeepPlaying check shown() first, so a repeated call does not replay the sound or the animation,
 * while Quit sets its flag whether or not the pop-up is up.
 */
#include "ui/quit_confirmation.h"

#include <spdlog/spdlog.h>

#include "platform/engine/game_object.h"
#include "platform/engine/services.h"
#include "platform/ui/widgets.h"
#include "ui/sound_manager.h"

QuitConfirmation* QuitConfirmation::instance = nullptr;

QuitConfirmation::~QuitConfirmation() {
  // Another object may have become the instance since; the check keeps its pointer.
  if (instance == this) instance = nullptr;
}

void QuitConfirmation::Awake() { instance = this; }

void QuitConfirmation::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// The pop-up also counts as hidden while an inactive parent hides it.
bool QuitConfirmation::shown() const { return popUp && popUp->activeInHierarchy(); }

void QuitConfirmation::Ask() {
  if (!popUp || shown()) return;
  SoundManager::Play(&SoundManager::sound1);
  popUp->SetActive(true);
  if (auto* animator = card ? card->GetComponent<engine::Animator>() : nullptr) animator->Play("PopUpOpen");
}

void QuitConfirmation::KeepPlaying() {
  if (!shown()) return;
  SoundManager::Play(&SoundManager::sound1);
  if (auto* animator = card ? card->GetComponent<engine::Animator>() : nullptr) animator->Play("PopUpClose");
  popUp->SetActive(false);
}

void QuitConfirmation::Quit() {
  spdlog::info("the player asked to quit");
  // Only a request: control returns here and the pop-up is still hidden below.
  services().quitRequested = true;
  if (shown()) popUp->SetActive(false);
}

void QuitConfirmation::VisitFields(engine::FieldVisitor& v) {
  engine::RequiredField(v, "popUp", popUp);
  v.Field("card", card);
}

void QuitConfirmation::Methods(engine::MethodTable& t) {
  t.Add("Ask", [this] { Ask(); });
  t.Add("KeepPlaying", [this] { KeepPlaying(); });
  t.Add("Quit", [this] { Quit(); });
}
