#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace engine {

// A node of the scene tree: a name, a tag, an activation flag, a transform, ordered
// children and components. Owned by its parent (the root by the scene).
class GameObject {
 public:
  explicit GameObject(std::string name = {});
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // Own flag; the object takes part only when it and every ancestor are active.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const { return activeInTree_; }
  // Shows or hides the object; the hooks of every object whose visibility changes run now.
  void SetActive(bool active);

  // Destroyed objects have left the tree; their memory is freed at the end of the frame.
  bool destroyed() const { return destroyed_; }
  // Part of the running scene (not a template, not destroyed).
  bool live() const;
  // A reference that reads as null once this object is destroyed.
  Handle handle() const { return Handle(this); }
  Scene* scene() const { return scene_; }

  GameObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* GetChild(std::size_t index) const;
  std::vector<GameObject*> Children() const;
  std::size_t SiblingIndex() const;
  // Changes whenever a child is added, removed or moved, or a child's own active flag changes:
  // a layout compares it with what it saw to know its cells are as it left them.
  std::uint64_t childrenVersion() const { return childrenVersion_; }
  void SetSiblingIndex(std::size_t index);
  // Moves under `newParent` (at the end of its children). Keeps the world position unless
  // `worldPositionStays` is false.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  // Direct child by name, or a "/"-separated path below this object.
  GameObject* Find(std::string_view path) const;
  // "/"-separated names from the scene root (the root itself is "").
  std::string Path() const;
  bool IsDescendantOf(const GameObject* ancestor) const;

  // Transform. Positions are relative to the parent's anchor point inside the parent's
  // rectangle; `anchor` (0..1 in the parent's size) defaults to the parent's centre.
  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  // Size of the object's rectangle (widgets, layout cells, hit areas).
  Vec2 size;
  Vec2 anchor{0.5f, 0.5f};
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 world);
  Vec3 WorldScale() const;
  // The object's rectangle in world units.
  Rect WorldRect() const;
  // The anchored position is the position's x and y.
  Vec2 anchoredPosition() const { return localPosition.xy(); }
  void SetAnchoredPosition(Vec2 p) { localPosition = {p.x, p.y, localPosition.z}; }

  // Components.
  Component& AddComponent(std::unique_ptr<Component> component, std::string typeName = {});
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Components of this object and its whole subtree, in tree order.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  Component* GetComponentByType(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Handle;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !active_) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }
  std::unique_ptr<GameObject> Detach();
  void Attach(std::unique_ptr<GameObject> child, std::size_t index);
  void SetSceneRecursive(Scene* scene);
  // Works activeInTree_ out again below this object; `all` visits the whole subtree, else the
  // walk stops where nothing changed.
  void RefreshActiveInTree(bool all);
  // Adds `delta` to the count of indexed components of this object and its ancestors, and
  // tells the scene its lists are out of date.
  void CountIndexed(std::int32_t delta);

  std::string name_;
  std::string tag_;
  bool active_ = true;
  bool destroyed_ = false;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // Components of this subtree with a role the scene keeps a list of (Component::Roles):
  // the scene's walk to rebuild its lists skips subtrees without any.
  std::int32_t indexed_ = 0;
  std::uint64_t childrenVersion_ = 0;
  // activeInHierarchy, kept up to date as flags and parents change (it is read far more
  // often than they change): own flag and the parent's value.
  bool activeInTree_ = true;
  // Points at this object until it is destroyed; handles watch it.
  std::shared_ptr<GameObject*> life_ = std::make_shared<GameObject*>(this);
};

template <class T>
Ref<T>::Ref(T* component) : object_(component ? component->gameObject() : nullptr), component_(component) {}

// A scene-set reference to a component is stored as its object: the loader and the copier
// see the object, and the component is looked up again afterwards.
// The component behind a reference of type T: T is a component type, or an interface a
// component implements (a port such as the loading screen's progress).
template <class T>
Component* AsComponent(T* ref) {
  if constexpr (std::is_base_of_v<Component, T>) {
    return ref;
  } else {
    return dynamic_cast<Component*>(ref);
  }
}

template <class T>
void RefField(FieldVisitor& v, const char* name, T*& ref) {
  Component* component = ref ? AsComponent(ref) : nullptr;
  GameObject* object = component ? component->gameObject() : nullptr;
  v.Field(name, object);
  ref = object ? object->template GetComponent<T>() : nullptr;
}

// A component reference the component cannot work without.
template <class T>
void RequiredRef(FieldVisitor& v, const char* name, T*& ref) {
  RefField(v, name, ref);
  v.Required(name, ref != nullptr);
}

// The list form of RefField.
template <class T>
void RefField(FieldVisitor& v, const char* name, std::vector<T*>& refs) {
  std::vector<GameObject*> objects;
  for (T* r : refs) {
    Component* component = r ? AsComponent(r) : nullptr;
    objects.push_back(component ? component->gameObject() : nullptr);
  }
  v.Field(name, objects);
  refs.clear();
  for (GameObject* o : objects) refs.push_back(o ? o->template GetComponent<T>() : nullptr);
}

}  // namespace engine
