/*
 * Finds the box colliders under a point by walking the object tree afresh for each query and
 * testing world rectangles.
 */
#include "platform/engine/physics2d.h"

#include <cmath>

#include "platform/engine/game_object.h"

namespace engine {
namespace {

void Collect(GameObject& object, Vec2 point, std::vector<Collider2D*>& out) {
  // The own flag is enough below the root, because the walk never enters an inactive object's
  // children.
  if (!object.activeSelf()) return;
  for (Collider2D* c : object.GetComponents<Collider2D>())
    if (c->enabled && c->WorldBounds().Contains(point)) out.push_back(c);
  for (GameObject* child : object.Children()) Collect(*child, point, out);
}

}  // namespace

Rect Collider2D::WorldBounds() const {
  GameObject* o = gameObject();
  const Vec3 s = o->WorldScale();
  // One positive side is enough to use boxSize whole: (50, 0) gives a box of no height, not the
  // object's.
  const Vec2 box = boxSize.x > 0 || boxSize.y > 0 ? boxSize : o->size;
  const Vec3 p = o->WorldPosition();
  return {{p.x + offset.x * s.x, p.y + offset.y * s.y}, {box.x * std::abs(s.x), box.y * std::abs(s.y)}};
}

bool Collider2D::Queryable() const {
  return enabled && gameObject() && !gameObject()->destroyed() && gameObject()->activeInHierarchy();
}

void Collider2D::VisitFields(FieldVisitor& v) {
  v.Field("boxSize", boxSize);
  v.Field("offset", offset);
  v.Field("isTrigger", isTrigger);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(GameObject& root, Vec2 point) {
  std::vector<Collider2D*> hits;
  Collect(root, point, hits);
  // A parent with children A and B is collected as parent, A, B and returned as B, A, parent.
  return {hits.rbegin(), hits.rend()};
}

Collider2D* Physics2D::OverlapPoint(GameObject& root, Vec2 point) {
  auto hits = OverlapPointAll(root, point);
  return hits.empty() ? nullptr : hits.front();
}

}  // namespace engine
