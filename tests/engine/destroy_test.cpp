/*
 * Separates what Scene::Destroy does at once from what waits for the end of a frame. During the
 * call the object and its subtree leave the parent, read as destroyed, lose their timers, tweens,
 * selection and touch, and run the hooks they are due; their memory goes when a frame ends.
 * Recorders write each hook and touch call to one log, and Take returns that log and empties it,
 * so a check sees just what happened since the last Take.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/physics2d.h"
#include "platform/ui/widgets.h"
#include "tests/engine/test_support.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tells the test when the object's memory is released.
class FreeSentinel : public ComponentOf<FreeSentinel> {
 public:
  bool* freed = nullptr;
  ~FreeSentinel() override {
    // The flag is borrowed and has to outlive this component. Null means nobody is listening.
    if (freed) *freed = true;
  }
};

// Board [Cat [Hat], Dog], every object recorded; begun and one frame run.
class DestroyTest : public SceneTest {
 protected:
  void SetUp() override {
    board = &MakeRecorded("Board");
    cat = &MakeRecorded("Cat", board);
    hat = &MakeRecorded("Hat", cat);
    dog = &MakeRecorded("Dog", board);
    // The first frame runs the start-up hooks, and Take drops their entries so that each test
    // begins with an empty log.
    scene.Step(0.016);
    Take();
  }
  // Needs an object that carries a Recorder, since the result is dereferenced unchecked. It still
  // works on a destroyed object until the frame ends.
  Recorder& rec(GameObject* o) { return *o->GetComponent<Recorder>(); }

  // Owned by the scene. After a Destroy and the end of the next frame, the pointers into that
  // subtree dangle.
  GameObject *board, *cat, *hat, *dog;
};

TEST_F(DestroyTest, Destroy_LeavesParentAtOnce_AndStopsItsCalls) {
  int fired = 0;
  // These calls differ in owner and time base: the cat's component, the hat below it, the cat
  // object itself, game time and real time. Destroying the cat has to cancel all four.
  rec(cat).Invoke(0.1, [&] { ++fired; });
  rec(cat).InvokeRepeating(
      0.1, 0.1, [&] { ++fired; }, TimeBase::Real, "blink");
  rec(hat).Invoke(0.1, [&] { ++fired; });
  scene.scheduler().After(
      0.1, [&] { ++fired; }, cat);  // owned by the object itself
  int kept = 0;
  rec(dog).Invoke(0.1, [&] { ++kept; });

  scene.Destroy(*cat);
  EXPECT_EQ(board->childCount(), 1u);
  EXPECT_EQ(board->GetChild(0), dog);
  EXPECT_TRUE(cat->destroyed());
  EXPECT_TRUE(hat->destroyed());
  EXPECT_FALSE(cat->live());
  EXPECT_EQ(scene.Find("Board/Cat"), nullptr);
  EXPECT_FALSE(rec(cat).IsInvoking("blink"));
  // Five calls were scheduled and the dog's is the one left.
  EXPECT_EQ(scene.scheduler().PendingCount(), 1u);

  scene.Step(1.0);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(kept, 1);
}

TEST_F(DestroyTest, Destroy_StopsSubtreeTweens_WithoutCompletion) {
  int completed = 0;
  scene.tweens().MoveLocal(*cat, {10, 0, 0}, 0.5f).OnComplete([&] { ++completed; });
  scene.tweens().Fade(*hat, 0, 0.5f).OnComplete([&] { ++completed; });
  scene.tweens().MoveLocal(*dog, {10, 0, 0}, 0.5f).OnComplete([&] { ++completed; });

  scene.Destroy(*cat);
  EXPECT_FALSE(scene.tweens().IsTweening(*cat));
  EXPECT_FALSE(scene.tweens().IsTweening(*hat));
  scene.Step(1.0);
  EXPECT_EQ(completed, 1);  // the dog's
  // The dog's tween is the control: it shows that the step was long enough for the others to have
  // completed too.
  EXPECT_EQ(dog->localPosition.x, 10);
}

TEST_F(DestroyTest, Destroy_DisablesThenDestroys_ParentBeforeChildren) {
  scene.Destroy(*cat);
  EXPECT_THAT(Take(), ElementsAre("Cat.OnDisable", "Hat.OnDisable", "Cat.OnDestroy", "Hat.OnDestroy"));
  scene.Step(0.016);
  EXPECT_THAT(Take(), ElementsAre("Board.Update", "Dog.Update"));
}

TEST_F(DestroyTest, Destroy_HiddenObject_OnlyDestroysWhatEverAwoke) {
  // Hiding the cat already ran its OnDisable and the hat's, so destroying it must not repeat them.
  cat->SetActive(false);
  GameObject& never = Make("Never", board);
  // Hidden before the recorder is added, so neither this object nor its child ever awakes, and
  // neither gets an OnDestroy.
  never.SetActive(false);
  AddRecorder(never, log);
  MakeRecorded("NeverChild", &never);
  Take();

  scene.Destroy(*cat);
  scene.Destroy(never);
  EXPECT_THAT(Take(), ElementsAre("Cat.OnDestroy", "Hat.OnDestroy"));
}

TEST_F(DestroyTest, Hooks_OfTheDyingObject_NeverFindItUnderItsParent) {
  // A board that checks "is this slot taken?" from the hooks must not see the dead cat.
  std::vector<bool> firstChildDead;
  // Once the cat is detached, slot 0 holds the dog, so the check reads false. If the cat were
  // still attached it would read true.
  auto check = [&] { firstChildDead.push_back(board->GetChild(0)->destroyed()); };
  rec(cat).on["OnDestroy"] = check;
  rec(hat).on["OnDestroy"] = check;

  scene.Destroy(*cat);
  EXPECT_THAT(firstChildDead, ElementsAre(false, false));
}

TEST_F(DestroyTest, OnDestroy_ThatDestroysAnAncestor_RunsEveryHookOnce) {
  // Reenters Destroy from inside the cat's teardown. The cat has already left the board, so the
  // inner call must deal with the board and the dog without repeating the cat's or the hat's
  // hooks.
  rec(hat).on["OnDestroy"] = [&] { scene.Destroy(*board); };

  scene.Destroy(*cat);
  Log hooks = Take();
  for (const char* name : {"Board", "Cat", "Hat", "Dog"}) {
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), std::string(name) + ".OnDestroy"), 1) << name;
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), std::string(name) + ".OnDisable"), 1) << name;
  }
  EXPECT_EQ(scene.root().childCount(), 0u);
  scene.Step(0.016);
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(DestroyTest, OnDestroy_ThatAddsToTheDyingObject_IsSafe) {
  // Spawning an effect or adding a component while dying must not disturb the teardown walk.
  cat->AddComponent<Image>();  // a component after the recorder, so the walk goes on past the hook
  rec(cat).on["OnDestroy"] = [&] {
    // Eight of each make the component and child lists grow while the teardown is partway through
    // them. The newcomers carry no recorder, so the expected log is unchanged.
    for (int i = 0; i < 8; ++i) {
      cat->AddComponent<Text>();
      scene.CreateObject("Puff", cat);
    }
  };
  scene.Destroy(*cat);
  EXPECT_THAT(Take(), ElementsAre("Cat.OnDisable", "Hat.OnDisable", "Cat.OnDestroy", "Hat.OnDestroy"));
  scene.Step(0.016);
}

TEST_F(DestroyTest, DestroyedObject_StaysReadableUntilFrameEnd_ThenIsFreed) {
  bool freed = false;
  hat->AddComponent<FreeSentinel>().freed = &freed;
  bool seenDead = false;
  // The board updates before its children, so the cat dies in mid-frame and the dog, updated
  // later, can still look at it.
  rec(board).on["Update"] = [&] { scene.Destroy(*cat); };
  rec(dog).on["Update"] = [&] { seenDead = cat->destroyed() && hat->name() == "Hat"; };

  scene.Step(0.016);
  EXPECT_THAT(Take(), ElementsAre("Board.Update", "Cat.OnDisable", "Hat.OnDisable", "Cat.OnDestroy",
                                  "Hat.OnDestroy", "Dog.Update"));
  EXPECT_TRUE(seenDead);
  EXPECT_TRUE(freed);
}

TEST_F(DestroyTest, DestroyBetweenFrames_IsFreedAtTheEndOfTheNextFrame) {
  bool freed = false;
  hat->AddComponent<FreeSentinel>().freed = &freed;
  scene.Destroy(*cat);
  EXPECT_FALSE(freed);
  EXPECT_EQ(hat->name(), "Hat");
  scene.Step(0.016);
  EXPECT_TRUE(freed);
}

TEST_F(DestroyTest, DestroyInsideACall_CancelsTheObjectsLaterCallsOfTheSameFrame) {
  std::vector<std::string> fired;
  scene.scheduler().After(0.25, [&] {
    fired.push_back("destroy");
    scene.Destroy(*cat);
  });
  rec(hat).Invoke(0.5, [&] { fired.push_back("hat"); });
  // Calls run in order of due time within the long step: the cat at 0.1 and 0.2, then the destroy
  // at 0.25. The cat's call at 0.3 and the hat's at 0.5 are gone by then.
  rec(cat).InvokeRepeating(0.1, 0.1, [&] { fired.push_back("cat"); });

  scene.Step(1.0);
  EXPECT_THAT(fired, ElementsAre("cat", "cat", "destroy"));
}

TEST_F(DestroyTest, DestroyInTweenCompletion_StopsTheDeadObjectsTweensOfTheSameFrame) {
  int dogCompleted = 0;
  // Both tweens finish inside the same 0.2 step. The board's started first, so its completion
  // destroys the dog before the dog's own completion gets its turn.
  scene.tweens().MoveLocal(*board, {1, 0, 0}, 0.1f).OnComplete([&] { scene.Destroy(*dog); });
  scene.tweens().MoveLocal(*dog, {1, 0, 0}, 0.1f).OnComplete([&] { ++dogCompleted; });
  scene.Step(0.2);
  EXPECT_EQ(dogCompleted, 0);
}

TEST_F(DestroyTest, Destroy_ForgetsSelectionAndTouch) {
  cat->size = {100, 100};
  cat->AddComponent<Collider2D>();
  scene.SetSelected(hat);
  scene.input().TouchDown(scene.camera().WorldToScreen(cat->WorldPosition().xy()));
  scene.Step(0.016);
  EXPECT_THAT(Take(), ElementsAre("Cat.TouchDown", "Cat.TouchDrag", "Board.Update", "Cat.Update",
                                  "Hat.Update", "Dog.Update"));

  scene.Destroy(*cat);
  EXPECT_EQ(scene.selected(), nullptr);
  scene.Step(0.016);  // frees the cat: nothing may keep pointing at it
  Take();
  // A touch still bound to the cat would deliver its release to freed memory here.
  scene.input().TouchUp();
  scene.Step(0.016);
  EXPECT_THAT(Take(), ElementsAre("Board.Update", "Dog.Update"));
}

TEST_F(DestroyTest, Destroy_Twice_OrOfTheRoot_IsHarmless) {
  scene.Destroy(*cat);
  scene.Destroy(*cat);
  scene.Destroy(*hat);
  scene.Destroy(scene.root());
  // Holds one set of hooks despite the repeats, and none from the board or dog, so destroying the
  // root did nothing.
  EXPECT_THAT(Take(), ElementsAre("Cat.OnDisable", "Hat.OnDisable", "Cat.OnDestroy", "Hat.OnDestroy"));
  scene.Step(0.016);
}

}  // namespace
}  // namespace engine::testing
