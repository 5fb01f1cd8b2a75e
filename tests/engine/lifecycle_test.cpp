/*
 * Pins down when a scene runs behaviour hooks and in what order. Recorders attached to objects
 * append lines such as "A.Awake" to a shared log, the tests drive the scene with Begin, Step,
 * SetActive or SetParent, and Take() hands back what was logged since the previous Take(). A test
 * must drain its setup's lines first, or they show up in the next expectation. Expected order
 * follows the object tree, so the order in which a test makes its objects matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/test_support.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using LifecycleTest = SceneTest;

TEST_F(LifecycleTest, Begin_AwakesAndEnablesActiveObjectsInTreeOrder_StartsWaitForFirstStep) {
  GameObject& a = MakeRecorded("A");
  MakeRecorded("A1", &a);
  GameObject& hidden = MakeRecorded("Hidden", &a);
  MakeRecorded("HiddenChild", &hidden);
  // Hidden before Begin, so neither this object nor HiddenChild may log a line, although the
  // child's own flag is still on.
  hidden.SetActive(false);
  MakeRecorded("B");

  scene.Begin();
  EXPECT_THAT(Take(),
              ElementsAre("A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable", "B.Awake", "B.OnEnable"));

  // Start runs as one pass over the tree ahead of the Updates, and the second Step shows that it
  // is not repeated.
  scene.Step(0.016);
  EXPECT_THAT(Take(), ElementsAre("A.Start", "A1.Start", "B.Start", "A.Update", "A1.Update", "B.Update"));
  scene.Step(0.016);
  EXPECT_THAT(Take(), ElementsAre("A.Update", "A1.Update", "B.Update"));
}

TEST_F(LifecycleTest, Start_RunsAfterEveryAwakeOfTheScene) {
  // A later object's Awake sets up state an earlier object's Start relies on.
  GameObject& first = Make("First");
  GameObject& second = Make("Second");
  auto& reader = AddRecorder(first, log);
  auto& writer = AddRecorder(second, log);
  bool writerAwokeBeforeStart = false;
  reader.on["Start"] = [&] { writerAwokeBeforeStart = writer.awoken(); };

  // No Begin comes first, so Step has to wake the scene itself. Running Awake and Start object by
  // object would reach First's Start while Second is still asleep and leave the flag false.
  scene.Step(0.016);
  EXPECT_TRUE(writerAwokeBeforeStart);
}

TEST_F(LifecycleTest, Activation_FirstShowAwakes_LaterShowsOnlyEnable) {
  GameObject& panel = MakeRecorded("Panel");
  GameObject& item = MakeRecorded("Item", &panel);
  panel.SetActive(false);
  scene.Begin();
  scene.Step(0.016);
  EXPECT_THAT(Take(), IsEmpty());

  panel.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("Panel.Awake", "Panel.OnEnable", "Item.Awake", "Item.OnEnable"));
  scene.Step(0.016);
  EXPECT_THAT(Take(), ElementsAre("Panel.Start", "Item.Start", "Panel.Update", "Item.Update"));

  panel.SetActive(false);
  EXPECT_THAT(Take(), ElementsAre("Panel.OnDisable", "Item.OnDisable"));
  // Hiding the parent leaves the child's own flag on, so showing the panel again brings Item back
  // without a second Awake.
  EXPECT_TRUE(item.activeSelf());
  EXPECT_FALSE(item.activeInHierarchy());
  scene.Step(0.016);
  EXPECT_THAT(Take(), IsEmpty());

  panel.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("Panel.OnEnable", "Item.OnEnable"));
}

TEST_F(LifecycleTest, SetActive_OnChildOfHiddenParent_RunsNoHooksUntilParentShows) {
  GameObject& panel = Make("Panel");
  GameObject& item = MakeRecorded("Item", &panel);
  item.SetActive(false);
  panel.SetActive(false);
  scene.Begin();

  item.SetActive(true);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_FALSE(item.activeInHierarchy());

  panel.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("Item.Awake", "Item.OnEnable"));
}

TEST_F(LifecycleTest, SetParent_UnderHiddenParentDisables_BackUnderShownParentEnables) {
  GameObject& shown = Make("Shown");
  GameObject& hidden = Make("Hidden");
  hidden.SetActive(false);
  GameObject& item = MakeRecorded("Item", &shown);
  scene.Begin();
  Take();

  item.SetParent(&hidden);
  EXPECT_THAT(Take(), ElementsAre("Item.OnDisable"));
  item.SetParent(&shown);
  EXPECT_THAT(Take(), ElementsAre("Item.OnEnable"));
}

// Hides the object it sits on as soon as it wakes (panels that start closed).
class HideOnAwake : public BehaviourOf<HideOnAwake> {
 public:
  void Awake() override { gameObject()->SetActive(false); }
};

TEST_F(LifecycleTest, Awake_ThatHidesItsObject_LeavesTheRestAsleepUntilShown) {
  GameObject& panel = Make("Panel");
  // Added ahead of the recorder so that its Awake hides the panel before the recorder or the child
  // wakes. On the later show this Awake must not run again, or the panel would close at once.
  panel.AddComponent<HideOnAwake>();
  AddRecorder(panel, log);
  MakeRecorded("Item", &panel);

  scene.Begin();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_THAT(Take(), IsEmpty());
  scene.Step(0.016);
  EXPECT_THAT(Take(), IsEmpty());

  panel.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("Panel.Awake", "Panel.OnEnable", "Item.Awake", "Item.OnEnable"));
}

TEST_F(LifecycleTest, ObjectsMadeDuringAFrame_AwakeAtOnce_StartBeforeTheirFirstUpdate) {
  GameObject& spawner = Make("Spawner");
  auto& r = AddRecorder(spawner, log);
  scene.Step(0.016);
  Take();

  bool spawned = false;
  r.on["Update"] = [&] {
    if (!std::exchange(spawned, true)) MakeRecorded("Spawned");
  };
  scene.Step(0.016);
  EXPECT_THAT(Take(), ElementsAre("Spawner.Update", "Spawned.Awake", "Spawned.OnEnable"));
  scene.Step(0.016);
  // Pending Starts run ahead of all Updates, so the new object's Start precedes even the spawner's
  // Update. In the frame that made it, it got no Update.
  EXPECT_THAT(Take(), ElementsAre("Spawned.Start", "Spawner.Update", "Spawned.Update"));
}

TEST_F(LifecycleTest, AddComponent_ToLiveObject_AwakesAtOnce) {
  GameObject& o = Make("O");
  scene.Step(0.016);
  AddRecorder(o, log);
  EXPECT_THAT(Take(), ElementsAre("O.Awake", "O.OnEnable"));
  scene.Step(0.016);
  EXPECT_THAT(Take(), ElementsAre("O.Start", "O.Update"));
}

TEST_F(LifecycleTest, AddComponent_WhoseAwakeHidesTheObject_EnablesOnlyWhenShown) {
  GameObject& o = Make("O");
  scene.Step(0.016);
  auto r = std::make_unique<Recorder>();
  r->log = &log;
  r->on["Awake"] = [&] { o.SetActive(false); };
  o.AddComponent(std::move(r));
  // Counts without draining the log, so the second check covers both stages: an early enable plus
  // the one on show would give 2.
  auto enables = [&] { return std::count(log.begin(), log.end(), "O.OnEnable"); };
  EXPECT_EQ(enables(), 0);

  o.SetActive(true);
  EXPECT_EQ(enables(), 1);
}

TEST_F(LifecycleTest, DisabledBehaviour_AwakesButNeitherStartsNorUpdates_UntilEnabled) {
  GameObject& o = Make("O");
  auto& r = AddRecorder(o, log);
  // The flag holds back OnEnable, Start and Update but not Awake. Turning it on later logs no
  // OnEnable; the pending Start runs in the next Step.
  r.enabled = false;
  scene.Begin();
  scene.Step(0.016);
  EXPECT_THAT(Take(), ElementsAre("O.Awake"));

  r.enabled = true;
  scene.Step(0.016);
  EXPECT_THAT(Take(), ElementsAre("O.Start", "O.Update"));
}

TEST_F(LifecycleTest, Update_OfObjectHiddenEarlierInTheFrame_DoesNotRun) {
  GameObject& first = MakeRecorded("First");
  GameObject& second = MakeRecorded("Second");
  scene.Step(0.016);
  Take();

  // Second comes after First in the same update pass, so the pass has to check activity again just
  // before each Update instead of relying on what was active when the frame began.
  first.GetComponent<Recorder>()->on["Update"] = [&] { second.SetActive(false); };
  scene.Step(0.016);
  EXPECT_THAT(Take(), ElementsAre("First.Update", "Second.OnDisable"));
}

TEST_F(LifecycleTest, Templates_NeverRunHooks) {
  GameObject& t = scene.CreateObject("Template", &scene.templates());
  AddRecorder(t, log);
  scene.Begin();
  // One template is made before Begin and one after, since waking at Begin and waking on creation
  // must both pass templates over.
  AddRecorder(scene.CreateObject("LateTemplate", &scene.templates()), log);
  scene.Step(0.016);
  t.SetActive(false);
  t.SetActive(true);
  scene.ApplicationPause(true);
  scene.ApplicationQuit();
  scene.Step(0.016);

  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_FALSE(t.live());
}

TEST_F(LifecycleTest, ApplicationPauseAndQuit_ReachAwokenBehavioursOnly) {
  MakeRecorded("Awake");
  // Hidden before the first Step, so it has not woken and must miss pause and quit.
  MakeRecorded("Asleep").SetActive(false);
  scene.Step(0.016);
  Take();

  scene.ApplicationPause(true);
  scene.ApplicationPause(false);
  scene.ApplicationQuit();
  EXPECT_THAT(Take(), ElementsAre("Awake.Pause", "Awake.Resume", "Awake.Quit"));
}

}  // namespace
}  // namespace engine::testing
