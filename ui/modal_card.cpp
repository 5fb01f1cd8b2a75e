/*
 * Shows and hides a card by switching its backdrop, with guards that turn a repeated call into
 * nothing: no second click sound, no restarted animation.
 */
#include "ui/modal_card.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/widgets.h"
#include "ui/sound_manager.h"

// Being active in the hierarchy also needs active parents, so a card under a hidden parent counts
// as not shown.
bool ModalCardShown(const engine::GameObject* popUp) { return popUp && popUp->activeInHierarchy(); }

void ShowModalCard(engine::Scene& scene, engine::GameObject* popUp, engine::GameObject* card) {
  if (!popUp || popUp->activeSelf()) return;
  scene.clock().SetTimeScale(1);
  SoundManager::Play(&SoundManager::sound1);
  popUp->SetActive(true);
  if (auto* animator = card ? card->GetComponent<engine::Animator>() : nullptr) animator->Play("PopUpOpen");
}

void HideModalCard(engine::Scene& scene, engine::GameObject* popUp, engine::GameObject* card) {
  if (!popUp || !popUp->activeSelf()) return;
  scene.clock().SetTimeScale(1);
  SoundManager::Play(&SoundManager::sound1);
  if (auto* animator = card ? card->GetComponent<engine::Animator>() : nullptr) animator->Play("PopUpClose");
  popUp->SetActive(false);
}
