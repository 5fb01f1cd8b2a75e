/*
 * Sets Navigation's `uiEnabled` 0.1 s after being enabled and clears it when disabled. Both first
 * cancel the timer under the same mark, so a pending one cannot raise the flag after a hide.
 */
#include "ui/disable_interactability.h"

#include "ui/navigation.h"

namespace {
constexpr const char* kMark = "busy";
constexpr double kDelay = 0.1;
}  // namespace

void DisableInteractability::OnEnable() {
  CancelInvoke(kMark);
  Invoke(
      kDelay,
      [] {
        if (Navigation::instance) Navigation::instance->uiEnabled = true;
      },
      engine::TimeBase::Game, kMark);
}

void DisableInteractability::OnDisable() {
  CancelInvoke(kMark);
  if (Navigation::instance) Navigation::instance->uiEnabled = false;
}
