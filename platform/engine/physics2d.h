#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

// A box collider; every collider of the game is a trigger (found by queries, never pushed).
class Collider2D : public ComponentOf<Collider2D> {
 public:
  // Box size and offset in the object's local units (scaled with the object). A zero size
  // takes the object's rectangle size.
  Vec2 boxSize;
  Vec2 offset;
  bool isTrigger = true;
  Rect WorldBounds() const;
  // Takes part in queries: enabled and its object active in the hierarchy.
  bool Queryable() const;
  void VisitFields(FieldVisitor& v) override;
};

class GameObject;

// Point queries over the live scene's colliders.
class Physics2D {
 public:
  // Every collider containing the point, topmost first: later in tree order (children after
  // their parents, later siblings above earlier ones) comes first.
  static std::vector<Collider2D*> OverlapPointAll(GameObject& root, Vec2 point);
  // The topmost collider containing the point, or null.
  static Collider2D* OverlapPoint(GameObject& root, Vec2 point);
};

}  // namespace engine
