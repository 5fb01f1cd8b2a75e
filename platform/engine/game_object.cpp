/*
 * Edits and queries the object tree while keeping derived values in step: the effective active
 * flag, the count of indexed components and the children version. Reparenting and reordering pair
 * Detach with Attach, which pass ownership as a unique_ptr and repair those values on both sides.
 * SetActive and SetParent compare visibility before and after a change and call the scene's
 * Transition only when it differs and the scene has begun. World positions and scales are not
 * cached; each call works them out through the parents.
 */
#include "platform/engine/game_object.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene.h"

namespace engine {

// These accessors follow the object and scene pointers unchecked, so the component must already
// sit on an object that has a scene.
Scene& Component::scene() const { return *gameObject_->scene(); }
Services& Component::services() const { return gameObject_->scene()->services(); }
Events& Component::events() const { return gameObject_->scene()->events(); }

Handle::Handle(const GameObject* object) {
  if (object) life_ = object->life_;
}

// A null object never matches, even though an empty or expired handle also reads as null.
bool Handle::Refers(const GameObject* object) const { return object && get() == object; }

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
// Templates and the objects still in the tree when the scene goes are never destroyed one
// by one; their handles go null here.
GameObject::~GameObject() { *life_ = nullptr; }

void GameObject::RefreshActiveInTree(bool all) {
  const bool value = active_ && (!parent_ || parent_->activeInTree_);
  // Descendants depend on this node only through this value, so an unchanged value ends the walk:
  // hiding a child of an already hidden parent leaves its subtree untouched.
  if (value == activeInTree_ && !all) return;
  activeInTree_ = value;
  for (auto& c : children_) c->RefreshActiveInTree(all);
}

bool GameObject::live() const {
  if (destroyed_ || !scene_) return false;
  // The scene pointer alone can't tell, because templates carry it too; only the topmost ancestor
  // separates the two trees.
  const GameObject* top = this;
  while (top->parent_) top = top->parent_;
  return top == &scene_->root();
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  const bool wasEffective = live() && activeInHierarchy();
  active_ = active;
  RefreshActiveInTree(false);
  if (parent_) ++parent_->childrenVersion_;
  const bool isEffective = live() && activeInHierarchy();
  // If the two values differ, one of them came from a true live(), so scene_ is not null here. The
  // flags are settled before any hook runs.
  if (wasEffective != isEffective && scene_->begun()) scene_->Transition(*this, isEffective);
}

GameObject* GameObject::GetChild(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<GameObject*> GameObject::Children() const {
  std::vector<GameObject*> out;
  out.reserve(children_.size());
  for (auto& c : children_) out.push_back(c.get());
  return out;
}

std::size_t GameObject::SiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  if (!parent_) return;
  GameObject* p = parent_;
  // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C, and an
  // index of 3 is clamped to 2.
  auto self = Detach();
  p->Attach(std::move(self), std::min(index, p->children_.size()));
}

// Needs a parent. The caller receives ownership, and dropping the result destroys the object.
std::unique_ptr<GameObject> GameObject::Detach() {
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  ++parent_->childrenVersion_;
  // Must run before parent_ is cleared. Only the ancestors lose the count; this object keeps its
  // own so that Attach can add it to the new ones.
  if (indexed_ > 0) parent_->CountIndexed(-indexed_);
  parent_ = nullptr;
  RefreshActiveInTree(false);
  return self;
}

void GameObject::Attach(std::unique_ptr<GameObject> child, std::size_t index) {
  child->parent_ = this;
  child->SetSceneRecursive(scene_);
  // A copy is attached with its flags set but not yet worked out: the whole subtree.
  child->RefreshActiveInTree(true);
  // Read now, because the insert moves `child` and leaves it null.
  const std::int32_t indexed = child->indexed_;
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())),
                   std::move(child));
  ++childrenVersion_;
  if (indexed > 0) CountIndexed(indexed);
}

void GameObject::CountIndexed(std::int32_t delta) {
  GameObject* top = this;
  for (GameObject* o = this; o; o = o->parent_) {
    o->indexed_ += delta;
    top = o;
  }
  if (scene_) scene_->IndexChanged(*top);
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (!newParent || newParent == parent_ || destroyed_) {
    // Setting the current parent again moves the object to the end of its siblings.
    if (newParent == parent_ && newParent) SetSiblingIndex(newParent->children_.size());
    return;
  }
  if (newParent->IsDescendantOf(this) || !parent_) return;  // no cycles; the roots stay roots
  // Taken before the move, since localPosition means another place under a new parent. Only the
  // position is preserved; the world scale may change.
  const Vec3 world = WorldPosition();
  const bool wasEffective = live() && activeInHierarchy();
  auto self = Detach();
  newParent->Attach(std::move(self), newParent->children_.size());
  if (worldPositionStays) SetWorldPosition(world);
  const bool isEffective = live() && activeInHierarchy();
  if (scene_ && wasEffective != isEffective && scene_->begun()) scene_->Transition(*this, isEffective);
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b" equals "a/b", and an empty path returns this object.
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    // The first child with the name wins and there is no backtracking: if it lacks the next part,
    // the result is null even when a later namesake has it.
    for (auto& c : at->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    at = next;
  }
  return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
  if (!parent_) return {};
  std::string up = parent_->Path();
  return up.empty() ? name_ : up + "/" + name_;
}

// An object counts as its own descendant, which is how SetParent also refuses to put an object
// under itself.
bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

Vec3 GameObject::WorldScale() const {
  return parent_ ? Scale(parent_->WorldScale(), localScale) : localScale;
}

Vec3 GameObject::WorldPosition() const {
  if (!parent_) return localPosition;
  // An anchor x of 1 in a parent 200 wide gives (1 - 0.5) * 200 = 100, its right edge; the
  // parent's world scale is applied afterwards.
  const Vec2 anchorOffset{(anchor.x - 0.5f) * parent_->size.x, (anchor.y - 0.5f) * parent_->size.y};
  const Vec3 local{localPosition.x + anchorOffset.x, localPosition.y + anchorOffset.y, localPosition.z};
  return parent_->WorldPosition() + Scale(parent_->WorldScale(), local);
}

void GameObject::SetWorldPosition(Vec3 world) {
  if (!parent_) {
    localPosition = world;
    return;
  }
  const Vec3 parentWorld = parent_->WorldPosition();
  const Vec3 s = parent_->WorldScale();
  // On an axis where the parent's scale is zero no local value can reach the target; 0 keeps
  // infinity and NaN out of localPosition.
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  const Vec3 local{safeDiv(world.x - parentWorld.x, s.x), safeDiv(world.y - parentWorld.y, s.y),
                   safeDiv(world.z - parentWorld.z, s.z)};
  const Vec2 anchorOffset{(anchor.x - 0.5f) * parent_->size.x, (anchor.y - 0.5f) * parent_->size.y};
  localPosition = {local.x - anchorOffset.x, local.y - anchorOffset.y, local.z};
}

Rect GameObject::WorldRect() const {
  const Vec3 s = WorldScale();
  // A negative scale mirrors the object, but Rect::Contains needs sizes that are not negative.
  return {WorldPosition().xy(), {size.x * std::abs(s.x), size.y * std::abs(s.y)}};
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, std::string typeName) {
  component->gameObject_ = this;
  if (!typeName.empty()) component->typeName_ = std::move(typeName);
  Component& added = *component;
  components_.push_back(std::move(component));
  if (added.Roles() != 0) CountIndexed(1);
  // On a hidden object, or before the scene begins, the component stays asleep until a Transition
  // reaches it.
  if (scene_ && scene_->begun() && live() && activeInHierarchy())
    if (auto* b = dynamic_cast<Behaviour*>(&added)) {
      scene_->Awaken(*b);
      if (b->enabled && !destroyed_ && activeInHierarchy()) b->OnEnable();  // Awake may have hidden it
    }
  return added;
}

Component* GameObject::GetComponentByType(std::string_view typeName) const {
  for (auto& c : components_)
    if (c->typeName() == typeName) return c.get();
  return nullptr;
}

}  // namespace engine
