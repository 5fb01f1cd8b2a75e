// The scene keeps a list of the behaviours that update instead of walking the tree each frame;
// the order must stay the tree walk's (an object's components, then its children's subtrees),
// and who updates in a frame is fixed when the frame's updates begin, whatever a hook changes.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/test_support.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAreArray;

// Only the Start and Update lines of a log.
Log StartsAndUpdates(const Log& log) {
  Log out;
  for (const std::string& line : log)
    if (line.ends_with(".Update") || line.ends_with(".Start")) out.push_back(line);
  return out;
}

// An Update declared by an intermediate class: its subclasses must still be updated.
class Ticking : public Behaviour {
 public:
  void Update() override { ++ticks; }
  int ticks = 0;
};
class Ticker : public ComponentOf<Ticker, Ticking> {};

// A behaviour without an Update of its own.
class Quiet : public BehaviourOf<Quiet> {};

// A (two behaviours) > [B > [D], C], E, and a hidden F that had started.
struct World {
  Audio audio;
  Services services = [this] {
    Services s;
    s.audio = &audio;
    return s;
  }();
  Scene scene{services};
  Log log;
  GameObject *a, *b, *c, *d, *e, *f;

  World() {
    a = &Recorded("A");
    AddRecorder(*a, log, "A2");
    b = &Recorded("B", a);
    d = &Recorded("D", b);
    c = &Recorded("C", a);
    e = &Recorded("E");
    f = &Recorded("F");
    scene.Step(0.016);
    f->SetActive(false);
    log.clear();
  }
  GameObject& Recorded(const std::string& name, GameObject* parent = nullptr) {
    GameObject& o = scene.CreateObject(name, parent);
    AddRecorder(o, log);
    return o;
  }
  // Runs `change` inside A's first Update, then returns this frame's and the next frame's
  // starts and updates.
  std::pair<Log, Log> Frames(const std::function<void(World&)>& change) {
    auto& on = a->GetComponent<Recorder>()->on;
    on["Update"] = [this, &on, change] {
      auto keep = std::move(on["Update"]);  // the hook goes once it has run
      on.erase("Update");
      change(*this);
    };
    scene.Step(0.016);
    Log first = StartsAndUpdates(std::exchange(log, {}));
    scene.Step(0.016);
    return {first, StartsAndUpdates(std::exchange(log, {}))};
  }
};

TEST(UpdateOrderTest, UpdatesFollowTheTree_ComponentsFirstThenChildren) {
  World w;
  w.scene.Step(0.016);
  EXPECT_THAT(StartsAndUpdates(w.log),
              ElementsAreArray({"A.Update", "A2.Update", "B.Update", "D.Update", "C.Update", "E.Update"}));
}

TEST(UpdateOrderTest, ChangesMadeDuringUpdates_TakeEffectAsTheTreeWalkWould) {
  const Log unchanged = {"A.Update", "A2.Update", "B.Update", "D.Update", "C.Update", "E.Update"};
  struct Case {
    const char* what;
    std::function<void(World&)> change;
    Log thisFrame, nextFrame;
  };
  const std::vector<Case> cases = {
      {"an object created starts and updates from the next frame, at its place",
       [](World& w) { w.Recorded("New", w.b); },
       unchanged,
       {"New.Start", "A.Update", "A2.Update", "B.Update", "D.Update", "New.Update", "C.Update", "E.Update"}},
      {"a copy made starts and updates from the next frame, at its place",
       [](World& w) {
         GameObject& source = w.scene.CreateObject("Copied", &w.scene.templates());
         AddRecorder(source, w.log);
         AddRecorder(w.scene.CreateObject("CopiedChild", &source), w.log);
         w.scene.Instantiate(source, w.d);
       },
       unchanged,
       {"Copied.Start", "CopiedChild.Start", "A.Update", "A2.Update", "B.Update", "D.Update", "Copied.Update",
        "CopiedChild.Update", "C.Update", "E.Update"}},
      {"an object destroyed is not updated, this frame or later",
       [](World& w) { w.scene.Destroy(*w.b); },
       {"A.Update", "A2.Update", "C.Update", "E.Update"},
       {"A.Update", "A2.Update", "C.Update", "E.Update"}},
      {"an object hidden is not updated",
       [](World& w) { w.c->SetActive(false); },
       {"A.Update", "A2.Update", "B.Update", "D.Update", "E.Update"},
       {"A.Update", "A2.Update", "B.Update", "D.Update", "E.Update"}},
      {"an object shown waits for the next frame",
       [](World& w) { w.f->SetActive(true); },
       unchanged,
       {"A.Update", "A2.Update", "B.Update", "D.Update", "C.Update", "E.Update", "F.Update"}},
      {"an object moved keeps its place until the next frame",
       [](World& w) { w.e->SetParent(w.b); },
       unchanged,
       {"A.Update", "A2.Update", "B.Update", "D.Update", "E.Update", "C.Update"}},
      {"a sibling moved first keeps its place until the next frame",
       [](World& w) { w.c->SetSiblingIndex(0); },
       unchanged,
       {"A.Update", "A2.Update", "C.Update", "B.Update", "D.Update", "E.Update"}},
      {"a behaviour added updates after its object's others, from the next frame",
       [](World& w) { AddRecorder(*w.b, w.log, "B2"); },
       unchanged,
       {"B2.Start", "A.Update", "A2.Update", "B.Update", "B2.Update", "D.Update", "C.Update", "E.Update"}},
      {"a subtree moved under a hidden parent stops updating",
       [](World& w) { w.b->SetParent(w.f); },
       {"A.Update", "A2.Update", "C.Update", "E.Update"},
       {"A.Update", "A2.Update", "C.Update", "E.Update"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    const auto [thisFrame, nextFrame] = w.Frames(c.change);
    EXPECT_THAT(thisFrame, ElementsAreArray(c.thisFrame));
    EXPECT_THAT(nextFrame, ElementsAreArray(c.nextFrame));
  }
}

using UpdateRolesTest = SceneTest;

TEST_F(UpdateRolesTest, AnUpdateInheritedFromABaseRuns_ABehaviourWithoutOneIsLeftOut) {
  GameObject& o = Make("Ticker");
  auto& ticker = o.AddComponent<Ticker>();
  auto& quiet = o.AddComponent<Quiet>();
  scene.Step(0.016);
  scene.Step(0.016);
  EXPECT_EQ(ticker.ticks, 2);
  EXPECT_TRUE(ticker.Roles() & Component::kUpdates);
  EXPECT_FALSE(quiet.Roles() & Component::kUpdates);
  EXPECT_TRUE(quiet.started());  // left out of the updates only
}

}  // namespace
}  // namespace engine::testing
