/*
 * Matches the button's icon and label to the stored Cash at every refresh, so a balance change
 * needs no notification.
 */
#include "ui/video_prompt.h"

#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"
#include "services/google_admob_controller.h"

void VideoPrompt::Refresh() {
  engine::GameObject* icon = gameObject()->Find("PlayIcon");
  if (!icon) return;
  const bool video = services().store->GetFloat("Cash", 0) >= GoogleAdMobController::kVideoThreshold;
  if (icon->activeSelf() != video) icon->SetActive(video);
  if (engine::GameObject* label = gameObject()->Find("Label")) {
    // Captured before the first move; a later read could return the centred 0.
    if (!labelX_) labelX_ = label->localPosition.x;
    label->localPosition.x = video ? *labelX_ : 0;
  }
}
