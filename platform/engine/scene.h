#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/events.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/services.h"
#include "platform/engine/tweens.h"

namespace engine {

class Layout;

// Announced at the end of every frame, after everything of the frame happened (the
// outside's answers included): what must act on a whole frame's changes (saving) hears it.
struct FrameEnding {};

// The running game world: the live object tree, the templates it copies from, the clocks,
// delayed calls, tweens and input. One frame is one call to Step; objects are created and
// destroyed at once, but destroyed memory is only freed when the frame ends.
class Scene {
 public:
  explicit Scene(Services& services);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The root of the live tree; its children are the scene's top-level objects.
  GameObject& root() { return *root_; }
  // The root of the templates (never live: no hooks run there).
  GameObject& templates() { return *templates_; }

  // A new empty object at the end of `parent`'s children (the root when null).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // A deep copy of `source` with its components and children, placed under `parent` with the
  // source's local transform. References inside the copied subtree point at the copy.
  GameObject& Instantiate(const GameObject& source, GameObject* parent);
  // Removes the object from the tree at once: hooks OnDisable run, then it leaves its parent and
  // OnDestroy runs, its delayed calls and tweens stop, and it is freed at the end of the frame.
  void Destroy(GameObject& object);

  // Object by "/"-separated names from the root, or null.
  GameObject* Find(std::string_view path) const;
  GameObject* FindTemplate(std::string_view path) const;

  // Runs the creation hooks of every active object, in tree order; their Start hooks run at
  // the beginning of the first frame.
  void Begin();
  bool begun() const { return begun_; }
  // One frame of `realSeconds`. `answers` (when given) runs after the frame's tweens and before
  // its layout: where the outside world answers (downloads, the advertising SDK), so that what
  // they change is laid out and counted in the same frame.
  void Step(double realSeconds, const std::function<void()>& answers = {});
  // The application was paused or resumed, or is quitting.
  void ApplicationPause(bool paused);
  void ApplicationQuit();

  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  Tweens& tweens() { return tweens_; }
  Input& input() { return input_; }
  Camera& camera() { return camera_; }
  // What happened in the game, for whoever listens.
  Events& events() { return events_; }
  Services& services() { return services_; }

  // The interface element a press left selected (buttons read their own name from it).
  GameObject* selected() const { return selected_; }
  void SetSelected(GameObject* object) { selected_ = object; }

  // Lays out every grid of the live tree whose cells changed (done at the end of each frame;
  // call it after changing the tree between frames).
  void ApplyLayouts();

  // Calls `fn` for every behaviour of the live tree, in tree order (active or not).
  void ForEachBehaviour(const std::function<void(Behaviour&)>& fn);

 private:
  friend class GameObject;
  // The indexed components below `top` changed; `top` is the root of the tree they are in.
  void IndexChanged(const GameObject& top) {
    if (&top == root_.get()) indexStale_ = true;
  }
  // Lists the live tree's updating behaviours and layouts again, in tree order.
  void RebuildIndex();
  void IndexSubtree(GameObject& object);
  // Runs OnEnable/OnDisable (and first Awake) below `object` after its effective activity
  // changed to `active`.
  void Transition(GameObject& object, bool active);
  void Awaken(Behaviour& behaviour);
  void RunStarts();
  void DispatchTouches();
  void RunUpdates();
  void FreeDestroyed();
  void CollectLive(GameObject& object, std::vector<Behaviour*>& out, bool activeOnly);

  Services& services_;
  Clock clock_;
  Scheduler scheduler_;
  Tweens tweens_;
  Events events_;
  Input input_;
  Camera camera_;
  bool begun_ = false;
  GameObject* selected_ = nullptr;
  GameObject* touchTarget_ = nullptr;
  std::vector<Behaviour*> startQueue_;
  // Every behaviour of the live tree that has an Update and every layout, active or not, in
  // tree order (an object's components, then its children's subtrees): a frame filters them
  // instead of walking the whole tree. Rebuilt when a subtree holding any of them was added,
  // removed or moved, or one was added to a live object.
  std::vector<Behaviour*> updaters_;
  std::vector<Layout*> layouts_;
  bool indexStale_ = true;
  // The behaviours one frame updates (kept to reuse its memory).
  std::vector<Behaviour*> updating_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  // Declared last so the objects go first, while the scheduler and tweens still exist.
  std::unique_ptr<GameObject> root_, templates_;
};

}  // namespace engine
