#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/events.h"
#include "platform/engine/fields.h"
#include "platform/engine/scheduler.h"

namespace engine {

class GameObject;
class Scene;
struct Services;

// Methods a component offers to scene-set button listeners, by name.
class MethodTable {
 public:
  using Method = std::function<void(const Arg&)>;
  void Add(std::string name, Method method) { methods_[std::move(name)] = std::move(method); }
  void Add(std::string name, std::function<void()> method) {
    methods_[std::move(name)] = [m = std::move(method)](const Arg&) { m(); };
  }
  const Method* Find(std::string_view name) const {
    auto it = methods_.find(name);
    return it == methods_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Method, std::less<>> methods_;
};

// Anything attached to a game object: widgets, colliders, behaviours.
class Component {
 public:
  virtual ~Component() = default;

  GameObject* gameObject() const { return gameObject_; }
  Scene& scene() const;
  Services& services() const;
  // The scene's game events.
  Events& events() const;

  // The registered type name ("Text", "GameHandler"); scene data and listeners use it.
  const std::string& typeName() const { return typeName_; }

  // A disabled component takes no part: no hooks, no hits, no clicks.
  bool enabled = true;

  // A deep copy with the same field values; object references still point at the originals
  // until the copier remaps them through VisitFields.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // The scene-set fields, by name.
  virtual void VisitFields(FieldVisitor&) {}
  // Methods callable by scene-set button listeners.
  virtual void Methods(MethodTable&) {}

  // What the scene keeps a list of, so a frame reaches them without walking the whole tree.
  enum Role : std::uint32_t { kUpdates = 1, kLaysOut = 2 };
  // This component's roles (a bit set of Role).
  virtual std::uint32_t Roles() const { return 0; }

 protected:
  Component() = default;
  Component(const Component& other) : enabled(other.enabled), typeName_(other.typeName_) {}
  Component& operator=(const Component&) = delete;

 private:
  friend class GameObject;
  friend class ComponentRegistry;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  std::string typeName_;
};

// Touch on the object's collider, in world coordinates.
struct Touch {
  Vec2 screenPosition;
  Vec2 worldPosition;
};

// Game logic attached to an object, called by the scene at the points of its life.
class Behaviour : public Component {
 public:
  // Created: the object entered the live scene active (or was first activated).
  virtual void Awake() {}
  // Before the first frame, after every object of the scene was created.
  virtual void Start() {}
  // Every frame while active.
  virtual void Update() {}
  // Shown (activated in the hierarchy, or created active).
  virtual void OnEnable() {}
  // Hidden (deactivated in the hierarchy, or about to be destroyed).
  virtual void OnDisable() {}
  // Destroyed: the object left the scene.
  virtual void OnDestroy() {}
  // A touch started on this object's collider.
  virtual void OnTouchDown(const Touch&) {}
  // Every frame while a touch that started on this object is held.
  virtual void OnTouchDrag(const Touch&) {}
  // The touch that started on this object was released.
  virtual void OnTouchUp(const Touch&) {}
  // The application was paused (true) or resumed (false).
  virtual void OnApplicationPause(bool) {}
  // The application is quitting.
  virtual void OnApplicationQuit() {}

  // Delayed calls owned by this behaviour: they stop when its object is destroyed.
  Scheduler::CallId Invoke(double delay, std::function<void()> fn, TimeBase base = TimeBase::Game,
                           std::string name = {});
  Scheduler::CallId InvokeRepeating(double delay, double interval, std::function<void()> fn,
                                    TimeBase base = TimeBase::Game, std::string name = {});
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;

  // Hears every event of type E until this behaviour's object is destroyed.
  template <class E>
  void Subscribe(std::function<void(const E&)> handler) {
    events().Subscribe<E>(this, std::move(handler));
  }

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

  // A behaviour is assumed to update; BehaviourOf knows whether its class has an Update.
  std::uint32_t Roles() const override { return kUpdates; }

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other) {}

 private:
  friend class Scene;
  friend class GameObject;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
};

// State a component builds for itself once it is created (in Awake): a copy of the component
// (a template copied into play) starts without it and builds its own.
template <class T>
class LocalState {
 public:
  LocalState() = default;
  LocalState(const LocalState&) {}
  LocalState& operator=(const LocalState&) { return *this; }
  template <class... Args>
  T& Make(Args&&... args) {
    value_ = std::make_unique<T>(std::forward<Args>(args)...);
    return *value_;
  }
  T* get() const { return value_.get(); }
  T& operator*() const { return *value_; }
  T* operator->() const { return value_.get(); }

 private:
  std::unique_ptr<T> value_;
};

// Gives a component its copy operation; `class Text : public ComponentOf<Text, Component>`.
// A behaviour whose class never overrides Update is left out of the frame's updates (calling
// the empty hook would do nothing).
template <class Self, class Base = Component>
class ComponentOf : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
  std::uint32_t Roles() const override {
    std::uint32_t roles = Base::Roles();
    if constexpr (std::is_base_of_v<Behaviour, Base>)
      if constexpr (std::is_same_v<decltype(&Self::Update), void (Behaviour::*)()>)
        roles &= ~static_cast<std::uint32_t>(Component::kUpdates);
    return roles;
  }
};

// Base of the game's behaviours: `class GameHandler : public BehaviourOf<GameHandler>`.
template <class Self>
using BehaviourOf = ComponentOf<Self, Behaviour>;

}  // namespace engine
