#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class GameObject;

// A reference to an object that may be destroyed while it is held. It reads as null from the
// moment the object is destroyed (not only once its memory is freed), so it can be kept
// across frames where a bare pointer could dangle.
class Handle {
 public:
  Handle() = default;
  explicit Handle(const GameObject* object);

  // The object, or null once it was destroyed (or for an empty handle).
  GameObject* get() const {
    const auto life = life_.lock();
    return life ? *life : nullptr;
  }
  GameObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  // The same object, alive or not.
  bool operator==(const Handle& other) const {
    return !life_.owner_before(other.life_) && !other.life_.owner_before(life_);
  }
  bool Refers(const GameObject* object) const;

 private:
  std::weak_ptr<GameObject*> life_;
};

// A handle to one component of an object; null once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(T* component);
  T* get() const { return object_.get() ? component_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const Ref& ref, const T* component) { return ref.get() == component; }

 private:
  Handle object_;
  T* component_ = nullptr;
};

}  // namespace engine
