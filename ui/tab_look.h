#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class Text;
}

// A tab of a paged panel: it looks pressed in (its own picture and label colour) while the
// page it shows is the one open, so the player sees which page that is.
class TabLook : public engine::BehaviourOf<TabLook> {
 public:
  engine::GameObject* page = nullptr;
  engine::Text* label = nullptr;
  std::string selectedSprite, idleSprite;
  engine::Color selectedColor{1, 1, 1, 1}, idleColor{1, 1, 1, 1};

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;
};
