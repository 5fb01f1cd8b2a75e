#include "platform/engine/scene.h"

#include <unordered_map>

#include "platform/engine/layout.h"
#include "platform/engine/physics2d.h"

namespace engine {
namespace {

// Points the object references of a copied subtree at the copy.
class RemapVisitor : public NullFieldVisitor {
 public:
  explicit RemapVisitor(const std::unordered_map<const GameObject*, GameObject*>& map) : map_(map) {}
  void Field(const char*, GameObject*& value) override { value = Remap(value); }
  void Field(const char*, std::vector<GameObject*>& value) override {
    for (auto& v : value) v = Remap(v);
  }
  void Field(const char*, std::vector<PersistentCall>& value) override {
    for (auto& call : value) call.target = Remap(call.target);
  }

 private:
  GameObject* Remap(GameObject* o) const {
    auto it = map_.find(o);
    return it == map_.end() ? o : it->second;
  }
  const std::unordered_map<const GameObject*, GameObject*>& map_;
};

std::unique_ptr<GameObject> CopyTree(const GameObject& source,
                                     std::unordered_map<const GameObject*, GameObject*>& map) {
  auto copy = std::make_unique<GameObject>(source.name());
  copy->SetTag(source.tag());
  copy->localPosition = source.localPosition;
  copy->localScale = source.localScale;
  copy->size = source.size;
  copy->anchor = source.anchor;
  map[&source] = copy.get();
  return copy;
}

}  // namespace

Scheduler::CallId Behaviour::Invoke(double delay, std::function<void()> fn, TimeBase base, std::string name) {
  return scene().scheduler().After(delay, std::move(fn), this, base, std::move(name));
}

Scheduler::CallId Behaviour::InvokeRepeating(double delay, double interval, std::function<void()> fn,
                                             TimeBase base, std::string name) {
  return scene().scheduler().Every(delay, interval, std::move(fn), this, base, std::move(name));
}

void Behaviour::CancelInvoke() { scene().scheduler().CancelOwner(this); }
void Behaviour::CancelInvoke(const std::string& name) { scene().scheduler().CancelOwner(this, name); }
bool Behaviour::IsInvoking(const std::string& name) const {
  return gameObject()->scene()->scheduler().IsPending(this, name);
}

Scene::Scene(Services& services)
    : services_(services),
      root_(std::make_unique<GameObject>("")),
      templates_(std::make_unique<GameObject>("")) {
  root_->scene_ = this;
  templates_->scene_ = this;
}

Scene::~Scene() {
  // Objects are torn down without hooks: the game has quit by now.
  graveyard_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  GameObject* p = parent ? parent : root_.get();
  auto object = std::make_unique<GameObject>(std::move(name));
  GameObject& ref = *object;
  p->Attach(std::move(object), p->children_.size());
  if (begun_ && ref.live() && ref.activeInHierarchy()) Transition(ref, true);
  return ref;
}

GameObject& Scene::Instantiate(const GameObject& source, GameObject* parent) {
  std::unordered_map<const GameObject*, GameObject*> map;
  // Copy the objects first, then their components, so references can be remapped.
  std::function<std::unique_ptr<GameObject>(const GameObject&)> copyObjects = [&](const GameObject& s) {
    auto copy = CopyTree(s, map);
    copy->active_ = s.active_;
    // The copy holds the same components in the same places.
    copy->indexed_ = s.indexed_;
    for (auto& child : s.children_) {
      auto c = copyObjects(*child);
      c->parent_ = copy.get();
      copy->children_.push_back(std::move(c));
    }
    return copy;
  };
  auto copy = copyObjects(source);
  RemapVisitor remap(map);
  for (auto& [from, to] : map)
    for (auto& component : from->components_) {
      auto c = component->Clone();
      c->gameObject_ = to;
      to->components_.push_back(std::move(c));
    }
  for (auto& [from, to] : map)
    for (auto& component : to->components_) component->VisitFields(remap);

  GameObject* p = parent ? parent : root_.get();
  GameObject& ref = *copy;
  p->Attach(std::move(copy), p->children_.size());
  if (begun_ && ref.live() && ref.activeInHierarchy()) Transition(ref, true);
  return ref;
}

void Scene::Destroy(GameObject& object) {
  if (object.destroyed_ || !object.parent_) return;
  if (begun_ && object.live() && object.activeInHierarchy()) Transition(object, false);
  if (object.destroyed_ || !object.parent_) return;  // a hook destroyed it already
  // Marked and out of the tree before any OnDestroy runs: no hook finds the dead object among
  // its siblings, and a hook that destroys it or an ancestor again finds nothing left to do.
  std::vector<GameObject*> dying;
  std::function<void(GameObject&)> mark = [&](GameObject& o) {
    o.destroyed_ = true;
    *o.life_ = nullptr;
    dying.push_back(&o);
    for (auto& child : o.children_) mark(*child);
  };
  mark(object);
  graveyard_.push_back(object.Detach());
  // GetComponents copies: a hook may add components to a dying object.
  for (GameObject* o : dying)
    for (Behaviour* b : o->GetComponents<Behaviour>())
      if (b->awoken_) b->OnDestroy();
  // After the hooks, so calls and tweens they started on the dying objects stop as well.
  for (GameObject* o : dying) {
    for (auto& c : o->components_) {
      scheduler_.CancelOwner(c.get());
      events_.Unsubscribe(c.get());
    }
    scheduler_.CancelOwner(o);
    tweens_.Kill(*o);
    if (selected_ == o) selected_ = nullptr;
    if (touchTarget_ == o) touchTarget_ = nullptr;
  }
}

GameObject* Scene::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  return root_->Find(path);
}

GameObject* Scene::FindTemplate(std::string_view path) const {
  if (path.empty()) return nullptr;
  return templates_->Find(path);
}

void Scene::Awaken(Behaviour& behaviour) {
  if (behaviour.awoken_) return;
  behaviour.awoken_ = true;
  behaviour.Awake();
  if (!behaviour.startQueued_) {
    behaviour.startQueued_ = true;
    startQueue_.push_back(&behaviour);
  }
}

void Scene::Transition(GameObject& object, bool active) {
  // Snapshot: hooks may add, move or destroy objects while we walk.
  std::vector<Component*> components;
  for (auto& c : object.components_) components.push_back(c.get());
  // A hook that hid the object (a panel closing itself in Awake) leaves the rest of it asleep
  // until it is shown.
  auto interrupted = [&] { return object.destroyed_ || (active && !object.activeInHierarchy()); };
  for (Component* c : components) {
    if (interrupted()) return;
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) continue;
    if (active) {
      Awaken(*b);
      if (b->enabled && !object.destroyed_ && object.activeInHierarchy()) b->OnEnable();
    } else if (b->awoken_ && b->enabled) {
      b->OnDisable();
    }
  }
  if (interrupted()) return;
  for (GameObject* child : object.Children())
    if (!child->destroyed_ && child->active_ && child->parent_ == &object) Transition(*child, active);
}

void Scene::Begin() {
  if (begun_) return;
  begun_ = true;
  ApplyLayouts();
  Transition(*root_, true);
}

void Scene::CollectLive(GameObject& object, std::vector<Behaviour*>& out, bool activeOnly) {
  if (activeOnly && !object.active_) return;
  for (auto& c : object.components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.push_back(b);
  for (auto& child : object.children_) CollectLive(*child, out, activeOnly);
}

void Scene::ForEachBehaviour(const std::function<void(Behaviour&)>& fn) {
  std::vector<Behaviour*> all;
  CollectLive(*root_, all, false);
  for (Behaviour* b : all)
    if (!b->gameObject()->destroyed_) fn(*b);
}

void Scene::RunStarts() {
  std::vector<Behaviour*> queue;
  queue.swap(startQueue_);
  for (Behaviour* b : queue) {
    GameObject* o = b->gameObject();
    if (o->destroyed_) continue;
    if (!b->enabled || !o->activeInHierarchy()) {
      startQueue_.push_back(b);  // starts when first shown
      continue;
    }
    b->startQueued_ = false;
    b->started_ = true;
    b->Start();
  }
}

void Scene::DispatchTouches() {
  Input::FrameTouches frame = input_.BeginFrame();
  auto deliver = [this](GameObject* target, auto hook, Vec2 screen) {
    if (!target || target->destroyed_) return;
    Touch touch{screen, camera_.ScreenToWorld(screen)};
    for (Behaviour* b : target->GetComponents<Behaviour>())
      if (b->enabled && b->started_ && !target->destroyed_ && target->activeInHierarchy()) (b->*hook)(touch);
  };
  if (frame.began) {
    Collider2D* hit = Physics2D::OverlapPoint(*root_, camera_.ScreenToWorld(*frame.began));
    touchTarget_ = hit ? hit->gameObject() : nullptr;
    deliver(touchTarget_, &Behaviour::OnTouchDown, *frame.began);
  }
  if (touchTarget_ && (input_.touching() || frame.ended))
    deliver(touchTarget_, &Behaviour::OnTouchDrag, input_.touchPosition());
  if (frame.ended && touchTarget_) {
    GameObject* target = touchTarget_;
    touchTarget_ = nullptr;
    deliver(target, &Behaviour::OnTouchUp, input_.touchPosition());
  }
}

void Scene::RebuildIndex() {
  updaters_.clear();
  layouts_.clear();
  IndexSubtree(*root_);
  indexStale_ = false;
}

void Scene::IndexSubtree(GameObject& object) {
  for (auto& c : object.components_) {
    const std::uint32_t roles = c->Roles();
    if (roles & Component::kUpdates)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) updaters_.push_back(b);
    if (roles & Component::kLaysOut)
      if (auto* l = dynamic_cast<Layout*>(c.get())) layouts_.push_back(l);
  }
  for (auto& child : object.children_)
    if (child->indexed_ > 0) IndexSubtree(*child);
}

void Scene::RunUpdates() {
  if (indexStale_) RebuildIndex();
  // Who updates is fixed when the frame's updates begin, as a walk of the tree would find
  // them: an object shown by an earlier Update waits for the next frame, one hidden or
  // destroyed by it is skipped, one moved keeps its place until the next frame.
  std::vector<Behaviour*> active;
  active.swap(updating_);
  active.clear();
  for (Behaviour* b : updaters_)
    if (b->gameObject()->activeInHierarchy()) active.push_back(b);
  for (Behaviour* b : active) {
    GameObject* o = b->gameObject();
    if (b->started_ && b->enabled && !o->destroyed_ && o->activeInHierarchy()) b->Update();
  }
  updating_.swap(active);
}

void Scene::ApplyLayouts() {
  if (indexStale_) RebuildIndex();
  // In tree order: a grid's cells are sized before the grids inside them lay out.
  for (Layout* layout : layouts_)
    if (layout->enabled && layout->gameObject()->activeInHierarchy()) layout->Refresh();
}

void Scene::FreeDestroyed() {
  if (graveyard_.empty()) return;
  std::erase_if(startQueue_, [](Behaviour* b) { return b->gameObject()->destroyed_; });
  graveyard_.clear();
}

void Scene::Step(double realSeconds, const std::function<void()>& answers) {
  if (!begun_) Begin();
  const double game0 = clock_.time(), real0 = clock_.realTime();
  clock_.Advance(realSeconds);
  scheduler_.SetNow(clock_.time(), clock_.realTime());
  RunStarts();
  DispatchTouches();
  RunUpdates();
  scheduler_.Run(game0, clock_.time(), real0, clock_.realTime());
  tweens_.Advance(clock_.deltaTime(), clock_.realDeltaTime());
  if (answers) answers();
  ApplyLayouts();
  events_.Publish(FrameEnding{});
  FreeDestroyed();
}

void Scene::ApplicationPause(bool paused) {
  ForEachBehaviour([paused](Behaviour& b) {
    if (b.awoken()) b.OnApplicationPause(paused);
  });
}

void Scene::ApplicationQuit() {
  ForEachBehaviour([](Behaviour& b) {
    if (b.awoken()) b.OnApplicationQuit();
  });
}

}  // namespace engine
