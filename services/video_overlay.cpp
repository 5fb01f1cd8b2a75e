/*
 * Polls the advertising SDK on each update and mirrors the remaining video time in a panel.
 * Closing only tells the SDK; the panel follows at a later poll.
 */
#include "services/video_overlay.h"

#include <cmath>

#include "platform/engine/scene.h"
#include "platform/sdk/ad_sdk.h"

void VideoOverlay::Update() {
  engine::AdSdk* sdk = services().ads;
  const auto left = sdk ? sdk->VideoSecondsLeft() : std::nullopt;
  secondsLeft_ = left ? *left : -1;
  if (panel->activeSelf() != left.has_value()) panel->SetActive(left.has_value());
  // Rounded up, so 2.1 seconds left reads 3.
  if (left) countdownText->text = std::to_string(static_cast<long long>(std::ceil(*left)));
}

void VideoOverlay::Close() {
  if (engine::AdSdk* sdk = services().ads) sdk->CloseVideo();
}

void VideoOverlay::VisitFields(engine::FieldVisitor& v) {
  engine::RequiredField(v, "panel", panel);
  engine::RequiredRef(v, "countdownText", countdownText);
}

void VideoOverlay::Methods(engine::MethodTable& t) {
  t.Add("Close", [this] { Close(); });
}
