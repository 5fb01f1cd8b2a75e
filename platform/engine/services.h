#pragma once

#include "platform/app/wall_clock.h"
#include "platform/engine/audio.h"
#include "platform/engine/random.h"

namespace store {
class KeyValueStore;
}

namespace engine {

// The platform services a scene is built with. Each has a real implementation and a small
// one for tests; the scene does not own them.
struct Services {
  store::KeyValueStore* store = nullptr;
  Audio* audio = nullptr;
  WallClock* wallClock = nullptr;
  Random random;
};

}  // namespace engine
