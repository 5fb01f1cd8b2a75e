/*
 * Checks what Scene::Instantiate copies and when the copy comes alive. Templates live under
 * scene.templates(), where they get no hooks and are not found by scene queries; a copy placed in
 * the scene gets both. References into the copied subtree must be redirected to the matching parts
 * of the copy, while those leading outside it stay. Hooks run inside Instantiate once the scene
 * has begun and the parent is active, and otherwise wait until both are true.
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

// Holds every kind of scene-set reference a copy has to remap.
class Linker : public BehaviourOf<Linker> {
 public:
  GameObject* target = nullptr;
  std::vector<GameObject*> targets;
  Text* label = nullptr;
  std::vector<Text*> labels;
  int counter = 0;  // a plain field, copied as is

  // Hands each reference to the visitor, which is how copying can reach and redirect it. A
  // reference left out here would still point into the template. The plain counter needs no visit.
  void VisitFields(FieldVisitor& v) override {
    v.Field("target", target);
    v.Field("targets", targets);
    RefField(v, "label", label);
    RefField(v, "labels", labels);
  }
};

class InstantiateTest : public SceneTest {
 protected:
  // Template "Card" [Face(Text), Back(inactive, Text)] referring into itself and to `outside`.
  GameObject& MakeCardTemplate(GameObject& outside) {
    GameObject& card = scene.CreateObject("Card", &scene.templates());
    card.SetTag("Card");
    card.localPosition = {1, 2, 3};
    card.localScale = {2, 2, 1};
    card.size = {50, 80};
    GameObject& face = scene.CreateObject("Face", &card);
    face.AddComponent<Text>().text = "7";
    GameObject& back = scene.CreateObject("Back", &card);
    back.AddComponent<Text>().text = "?";
    back.SetActive(false);

    auto& linker = card.AddComponent<Linker>();
    linker.target = &face;
    // Inner and outer targets are mixed on purpose, so the test can tell that each entry is
    // redirected on its own and that the order holds.
    linker.targets = {&face, &outside, &back};
    linker.label = face.GetComponent<Text>();
    // `outside` needs a Text before this runs, or the second label is null; the tests add one
    // first.
    linker.labels = {back.GetComponent<Text>(), outside.GetComponent<Text>()};
    linker.counter = 42;

    auto& button = card.AddComponent<Button>();
    // Each entry holds a target, a type name, a method name and an argument. The target is a
    // reference that needs redirecting too.
    button.sceneListeners = {{&back, "GameObject", "SetActive", true},
                             {&outside, "GameObject", "SetActive", false}};
    return card;
  }
};

TEST_F(InstantiateTest, Copy_IsDeep_WithComponentsFieldsAndChildOrder) {
  GameObject& outside = Make("Outside");
  outside.AddComponent<Text>();
  GameObject& card = MakeCardTemplate(outside);
  GameObject& board = Make("Board");

  GameObject& copy = scene.Instantiate(card, &board);
  EXPECT_EQ(copy.parent(), &board);
  EXPECT_EQ(copy.name(), "Card");
  EXPECT_EQ(copy.tag(), "Card");
  EXPECT_EQ(copy.localPosition, (Vec3{1, 2, 3}));
  EXPECT_EQ(copy.localScale, (Vec3{2, 2, 1}));
  EXPECT_EQ(copy.size, (Vec2{50, 80}));
  ASSERT_EQ(copy.childCount(), 2u);
  EXPECT_EQ(copy.GetChild(0)->name(), "Face");
  EXPECT_EQ(copy.GetChild(1)->name(), "Back");
  EXPECT_FALSE(copy.GetChild(1)->activeSelf());
  EXPECT_EQ(copy.GetComponent<Linker>()->counter, 42);
  EXPECT_TRUE(copy.live());

  // Changes the copy and then reads the template, to show that the two share no component.
  copy.GetChild(0)->GetComponent<Text>()->text = "8";
  EXPECT_EQ(card.GetChild(0)->GetComponent<Text>()->text, "7");
}

TEST_F(InstantiateTest, References_InsideTheCopyPointAtTheCopy_OutsideStay) {
  GameObject& outside = Make("Outside");
  outside.AddComponent<Text>();
  GameObject& card = MakeCardTemplate(outside);

  // A null parent places the copy under the scene root.
  GameObject& copy = scene.Instantiate(card, nullptr);
  GameObject* face = copy.Find("Face");
  GameObject* back = copy.Find("Back");
  const Linker& l = *copy.GetComponent<Linker>();
  EXPECT_EQ(l.target, face);
  EXPECT_THAT(l.targets, ElementsAre(face, &outside, back));
  EXPECT_EQ(l.label, face->GetComponent<Text>());
  EXPECT_THAT(l.labels, ElementsAre(back->GetComponent<Text>(), outside.GetComponent<Text>()));

  const auto& calls = copy.GetComponent<Button>()->sceneListeners;
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].target, back);
  EXPECT_EQ(calls[1].target, &outside);

  // The template keeps its own references.
  EXPECT_EQ(card.GetComponent<Linker>()->target, card.Find("Face"));
}

TEST_F(InstantiateTest, CopyOfTemplate_GetsHooks_TemplateNever) {
  GameObject& t = scene.CreateObject("Enemy", &scene.templates());
  AddRecorder(t, log);
  AddRecorder(scene.CreateObject("Eye", &t), log);
  // The scene begins before the copy is made, so Awake and OnEnable run within Instantiate itself.
  scene.Begin();

  scene.Instantiate(t, nullptr);
  // Each object gets Awake and OnEnable as a pair before its child does. Start waits for the next
  // frame, where both Starts come before either Update.
  EXPECT_THAT(Take(), ElementsAre("Enemy.Awake", "Enemy.OnEnable", "Eye.Awake", "Eye.OnEnable"));
  scene.Step(0.016);
  EXPECT_THAT(Take(), ElementsAre("Enemy.Start", "Eye.Start", "Enemy.Update", "Eye.Update"));
  EXPECT_FALSE(t.GetComponent<Recorder>()->awoken());
}

TEST_F(InstantiateTest, CopiesMadeBeforeBegin_AwakeInBegin) {
  GameObject& t = scene.CreateObject("Enemy", &scene.templates());
  AddRecorder(t, log);
  scene.Instantiate(t, nullptr);
  // Nothing runs yet, although the copy is already in the scene: hooks are held back until Begin.
  EXPECT_THAT(Take(), IsEmpty());
  scene.Begin();
  EXPECT_THAT(Take(), ElementsAre("Enemy.Awake", "Enemy.OnEnable"));
}

TEST_F(InstantiateTest, CopyUnderHiddenParent_AwakesWhenShown) {
  GameObject& t = scene.CreateObject("Enemy", &scene.templates());
  AddRecorder(t, log);
  GameObject& pool = Make("Pool");
  pool.SetActive(false);
  scene.Begin();

  scene.Instantiate(t, &pool);
  EXPECT_THAT(Take(), IsEmpty());
  // The copy was active all along; showing its parent is what makes it active in the hierarchy and
  // triggers its first hooks.
  pool.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("Enemy.Awake", "Enemy.OnEnable"));
}

TEST_F(InstantiateTest, CopiedButton_KeepsSceneListeners_ButNotRuntimeListenersOfTheOriginal) {
  // Run-time listeners capture the original's state; a copy calling them would act on the original.
  GameObject& original = Make("Original");
  GameObject& flag = Make("Flag");
  auto& button = original.AddComponent<Button>();
  button.sceneListeners = {{&flag, "GameObject", "SetActive", false}};
  int originalPresses = 0;
  button.AddListener([&] { ++originalPresses; });

  GameObject& copy = scene.Instantiate(original, nullptr);
  auto* copied = copy.GetComponent<Button>();
  EXPECT_EQ(copied->sceneListeners.size(), 1u);
  EXPECT_EQ(copied->runtimeListenerCount(), 0u);
  // The press carries out the scene listener, which hides the flag, while the original's counter
  // stays at 0.
  EXPECT_TRUE(copied->Press());
  EXPECT_EQ(originalPresses, 0);
  EXPECT_FALSE(flag.activeSelf());
}

TEST_F(InstantiateTest, CopiedCollider_IsFoundAtTheCopysPlace) {
  GameObject& t = scene.CreateObject("Tile", &scene.templates());
  t.size = {10, 10};
  t.AddComponent<Collider2D>();
  GameObject& copy = scene.Instantiate(t, nullptr);
  // Moved after the copy was made, so the query has to use the collider's current place. The copy
  // now spans 95 to 105 in x, well clear of the template's spot at the origin.
  copy.localPosition = {100, 0, 0};

  EXPECT_EQ(Physics2D::OverlapPoint(scene.root(), {100, 0}), copy.GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint(scene.root(), {0, 0}), nullptr);  // templates are not queried
}

}  // namespace
}  // namespace engine::testing
