#pragma once

#include "platform/engine/component.h"

namespace engine {

// A component that places its object's children (a grid of cells); at the end of each frame
// the scene refreshes every enabled one of an active object.
class Layout : public Component {
 public:
  // Places the children now.
  virtual void Apply() = 0;
  // Places the children when anything they depend on changed since the last time; returns
  // whether it did. The result is always the one Apply would give.
  virtual bool Refresh() {
    Apply();
    return true;
  }
  std::uint32_t Roles() const override { return kLaysOut; }
};

}  // namespace engine
