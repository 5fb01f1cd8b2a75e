// The message pop-up: a short notice slides in, stays three seconds and slides out.
#include "platform/engine/scene.h"
#include "ui/navigation.h"
#include "ui/sound_manager.h"

namespace {
constexpr float kMessageHiddenY = 1500;
constexpr float kMessageShownY = 1314;
}  // namespace

void Navigation::SetButtonsInteractable(bool interactable) {
  for (engine::Button* b : buttons)
    if (b) b->interactable = interactable;
}

void Navigation::NotificationPopUp(const std::string& message) {
  notices_.push_back(message);
  SoundManager::Play(&SoundManager::sound6);
  scene().clock().SetTimeScale(1);
  SetButtonsInteractable(false);
  if (!notificationPopUp) return;
  engine::GameObject* panel = notificationPopUp;
  engine::Tweens& tweens = scene().tweens();
  auto& at = panel->localPosition;
  // Every step of the sequence runs the game clock again: a pause must not strand a message.
  // A second message starts its own sequence on the same panel; the first to end hides it.
  tweens.MoveLocal(*panel, {at.x, kMessageHiddenY, at.z}, 0).OnComplete([this, panel, message, &tweens] {
    panel->SetActive(true);
    scene().clock().SetTimeScale(1);
    if (notificationText) notificationText->text = services().Localized(message);
    const engine::Vec3 p = panel->localPosition;
    tweens.MoveLocal(*panel, {p.x, kMessageShownY, p.z}, 0.3f).OnComplete([this, panel, &tweens] {
      scene().clock().SetTimeScale(1);
      const engine::Vec3 q = panel->localPosition;
      tweens.MoveLocal(*panel, {q.x, kMessageHiddenY, q.z}, 0.15f).SetDelay(3).OnComplete([this, panel] {
        scene().clock().SetTimeScale(1);
        panel->SetActive(false);
        SetButtonsInteractable(true);
      });
    });
  });
}
