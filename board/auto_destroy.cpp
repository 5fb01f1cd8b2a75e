/*
 * Schedules its object's destruction from Start, so lifetime must be set before then.
 */
#include "board/auto_destroy.h"

#include "platform/engine/scene.h"

void AutoDestroy::Start() {
  Invoke(lifetime, [this] { scene().Destroy(*gameObject()); });
}
