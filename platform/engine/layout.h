#pragma once

#include "platform/engine/component.h"

namespace engine {

// A component that places its object's children (a grid of cells); the scene lays every
// enabled one out at the end of each frame.
class Layout : public Component {
 public:
  // Places the children now.
  virtual void Apply() = 0;
};

}  // namespace engine
