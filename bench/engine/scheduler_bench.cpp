// What the frame loop pays every frame for delayed calls, and for one frame of a scene about the
// size of the merge board with its interface.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/engine/physics2d.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/scheduler.h"
#include "platform/ui/widgets.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// A steady population of pending calls: half repeating (0.1 to 5 s), half one-shots (0.5 to 30 s)
// that schedule a replacement when they fire; both clocks, like the game's timers and its
// real-time offline and interface calls.
struct PendingCalls {
  engine::Scheduler scheduler;
  engine::Random random{7};
  std::int64_t fired = 0;

  explicit PendingCalls(int count) {
    for (int i = 0; i < count / 2; ++i)
      scheduler.Every(
          random.Range(0.0f, 5.0f), random.Range(0.1f, 5.0f), [this] { ++fired; }, nullptr, Base(i));
    for (int i = 0; i < count - count / 2; ++i) OneShot(Base(i));
  }
  static engine::TimeBase Base(int i) { return i % 4 == 0 ? engine::TimeBase::Real : engine::TimeBase::Game; }
  void OneShot(engine::TimeBase base) {
    scheduler.After(
        random.Range(0.5f, 30.0f),
        [this, base] {
          ++fired;
          OneShot(base);
        },
        nullptr, base);
  }
};

void BM_SchedulerRunFrame(benchmark::State& state) {
  PendingCalls calls(static_cast<int>(state.range(0)));
  double t = 0;
  for (auto _ : state) {
    calls.scheduler.Run(t, t + kFrame, t, t + kFrame);
    t += kFrame;
  }
  state.counters["pending"] = static_cast<double>(calls.scheduler.PendingCount());
  state.counters["fired_per_frame"] =
      static_cast<double>(calls.fired) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SchedulerRunFrame)->Arg(1000);

void BM_SchedulerScheduleAndCancelById(benchmark::State& state) {
  PendingCalls calls(static_cast<int>(state.range(0)));
  double delay = 0;
  for (auto _ : state) {
    delay = delay > 20 ? 0.25 : delay + 0.37;  // spread over the queue
    engine::Scheduler::CallId id = calls.scheduler.After(delay, [] {});
    calls.scheduler.Cancel(id);
  }
}
BENCHMARK(BM_SchedulerScheduleAndCancelById)->Arg(1000);

// Cancelling by owner scans the queue: what a destroyed object's cleanup costs.
void BM_SchedulerScheduleAndCancelByOwner(benchmark::State& state) {
  PendingCalls calls(static_cast<int>(state.range(0)));
  const int owner = 0;
  double delay = 0;
  for (auto _ : state) {
    delay = delay > 20 ? 0.25 : delay + 0.37;
    calls.scheduler.After(
        delay, [] {}, &owner, engine::TimeBase::Game, "blink");
    calls.scheduler.CancelOwner(&owner);
  }
}
BENCHMARK(BM_SchedulerScheduleAndCancelByOwner)->Arg(1000);

// A cell's logic: a little work each frame, a repeating call, and a tween it restarts.
class Wobble : public engine::BehaviourOf<Wobble> {
 public:
  float phase = 0;
  int ticks = 0;
  void Start() override {
    InvokeRepeating(
        0.1 * (phase + 1), 0.5, [this] { ++ticks; }, engine::TimeBase::Game, "tick");
    Bounce();
  }
  void Update() override {
    phase += static_cast<float>(scene().clock().deltaTime());
    if (phase > 1) phase -= 1;
  }

 private:
  void Bounce() {
    engine::GameObject* cat = gameObject()->GetChild(0);
    const float to = cat->localScale.x > 1 ? 1.0f : 1.1f;
    scene().tweens().Scale(*cat, {to, to, 1}, 0.4f).OnComplete([this] { Bounce(); });
  }
};

// ~300 objects: a 6x10 board of cells (collider, image, behaviour) each holding a cat and a
// shadow sprite, and an interface of 40 buttons with a label and an icon.
void BuildScene(engine::Scene& scene) {
  engine::GameObject& board = scene.CreateObject("Board");
  board.size = {1000, 1400};
  auto& grid = board.AddComponent<engine::GridLayout>();
  grid.columns = 6;
  grid.cellSize = {150, 130};
  for (int i = 0; i < 60; ++i) {
    engine::GameObject& cell = scene.CreateObject("Cell", &board);
    cell.AddComponent<engine::Collider2D>();
    cell.AddComponent<engine::Image>().sprite = "cell";
    engine::GameObject& cat = scene.CreateObject("Cat", &cell);
    cat.AddComponent<engine::SpriteRenderer>().sprite = "cat";
    cat.AddComponent<engine::Animator>().states = {"Idle", "Happy"};
    scene.CreateObject("Shadow", &cell).AddComponent<engine::SpriteRenderer>().sprite = "shadow";
    cell.AddComponent<Wobble>().phase = static_cast<float>(i % 10) / 10;
  }
  engine::GameObject& hud = scene.CreateObject("Hud");
  for (int i = 0; i < 40; ++i) {
    engine::GameObject& b = scene.CreateObject("Button", &hud);
    b.AddComponent<engine::Image>();
    b.AddComponent<engine::Button>();
    scene.CreateObject("Label", &b).AddComponent<engine::Text>().text = "Buy";
    scene.CreateObject("Icon", &b).AddComponent<engine::Image>();
  }
}

void BM_SceneStep(benchmark::State& state) {
  engine::Services services;
  engine::Scene scene(services);
  BuildScene(scene);
  scene.Step(kFrame);  // Awake and Start
  std::int64_t frame = 0;
  for (auto _ : state) {
    // A drag across the board now and then, so touch dispatch and the hit test take part.
    if (++frame % 30 == 0) scene.input().TouchDown({270, 480});
    if (frame % 30 == 10) scene.input().TouchUp();
    scene.Step(kFrame);
  }
  std::size_t objects = 0;
  std::vector<engine::GameObject*> stack{&scene.root()};
  while (!stack.empty()) {
    engine::GameObject* o = stack.back();
    stack.pop_back();
    ++objects;
    for (engine::GameObject* c : o->Children()) stack.push_back(c);
  }
  state.counters["objects"] = static_cast<double>(objects - 1);
  state.counters["tweens"] = static_cast<double>(scene.tweens().ActiveCount());
  state.counters["pending_calls"] = static_cast<double>(scene.scheduler().PendingCount());
}
BENCHMARK(BM_SceneStep);

}  // namespace
