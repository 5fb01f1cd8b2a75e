#include "platform/engine/events.h"

#include <algorithm>

namespace engine {

void Events::Unsubscribe(const void* owner) {
  for (auto& [type, list] : lists_)
    for (Entry& e : list)
      if (e.owner == owner && e.handler) {
        e.handler.reset();
        dirty_ = true;
      }
  // Entries are only removed between deliveries, so indices stay valid while one runs.
  if (depth_ == 0 && dirty_) Compact();
}

void Events::Compact() {
  for (auto& [type, list] : lists_) std::erase_if(list, [](const Entry& e) { return !e.handler; });
  dirty_ = false;
}

}  // namespace engine
