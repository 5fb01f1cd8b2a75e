/*
 * Feeds JSON scene descriptions to the scene loader and checks the object tree, component fields
 * and error messages that come back. Two small behaviours are registered beside the game's own
 * components, so the scene text can name them by type. Most tests hand literal JSON to the
 * fixture's Load helper, while two cases read through LoadSceneFile. A result carries a scene and
 * a list of errors: a bad value leaves a usable scene plus errors, whereas a wrong overall shape
 * or an unset required reference leaves no scene. Tests that press a button or step time call
 * Begin on the scene first.
 */
#include "scene/scene_loader.h"

#include <gtest/gtest.h>

#include "platform/engine/physics2d.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/widgets.h"
#include "scene/game_components.h"

namespace {

using nlohmann::json;

// A behaviour with one field of each kind the loader fills, and a method for listeners.
class Probe : public engine::BehaviourOf<Probe> {
 public:
  std::int32_t count = 0;
  float speed = 0;
  std::string label;
  engine::GameObject* target = nullptr;
  engine::Text* text = nullptr;
  std::vector<engine::GameObject*> list;
  std::vector<std::string> names;
  // Left out of VisitFields, so scene data cannot set it and only the Press method changes it.
  int pressed = 0;
  // Each string is the key expected in the scene's JSON. A key that is not visited here is
  // reported as an unknown field, as the "typo" case below shows.
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("count", count);
    v.Field("speed", speed);
    v.Field("label", label);
    v.Field("target", target);
    // The JSON names an object by path, and the pointer ends up at the Text component on that
    // object.
    engine::RefField(v, "text", text);
    v.Field("list", list);
    v.Field("names", names);
  }
  void Methods(engine::MethodTable& t) override {
    // The lambda captures this probe, so the entry may be called only while the probe is alive.
    t.Add("Press", [this] { ++pressed; });
  }
};

// A behaviour that cannot work without its reference.
class Needy : public engine::BehaviourOf<Needy> {
 public:
  engine::GameObject* needed = nullptr;
  // RequiredField makes a null pointer after loading refuse the whole scene, where Probe's plain
  // fields may stay null.
  void VisitFields(engine::FieldVisitor& v) override { engine::RequiredField(v, "needed", needed); }
};

class SceneLoader : public ::testing::Test {
 protected:
  // Registration has to come before any Load, because the loader looks up component types by these
  // names.
  SceneLoader() {
    services.store = &store;
    scene::RegisterGameComponents(registry);
    registry.Register<Probe>("Probe");
    registry.Register<Needy>("Needy");
  }
  // Parsing happens outside the loader, so the text must be valid JSON: a syntax error would throw
  // here instead of appearing in the result's errors.
  scene::LoadResult Load(const char* text) { return scene::LoadScene(json::parse(text), services, registry); }

  // Declared before services, which keeps a pointer to it, so it is destroyed after services.
  store::MemoryStore store;
  engine::Services services;
  engine::ComponentRegistry registry;
};

TEST_F(SceneLoader, BuildsTreeFieldsReferencesAndRepeats) {
  auto r = Load(R"({
    "templates": [{"name": "Cat", "tag": "Kitten", "components": [{"type": "Collider2D"}]}],
    "objects": [
      {"name": "Label", "components": [{"type": "Text", "text": "hi", "color": "#ff000080"}]},
      {"name": "Beds", "children": [{"name": "Bed{n}", "repeat": 4, "activeCount": 2, "tag": "Platform"}]},
      {"name": "Holder", "position": [1, 2], "size": [30, 40], "components": [
        {"type": "Probe", "count": 7, "speed": 1.5, "label": "x", "target": "Beds/Bed2", "text": "Label",
         "list": ["Beds/Bed1", "@Cat", null], "names": ["a", "b"]}]},
      {"name": "FirstCat", "template": "Cat", "position": [5, 6]}
    ]})");
  ASSERT_TRUE(r.scene);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(r.errors.empty()) << r.errors.front();
  engine::Scene& s = *r.scene;
  auto* beds = s.Find("Beds");
  // Repeats are numbered from 1: Bed{n} with repeat 4 gives Bed1 to Bed4 at indexes 0 to 3. With
  // activeCount 2, indexes 0 and 1 start active and the rest are built inactive.
  ASSERT_EQ(beds->childCount(), 4u);
  EXPECT_EQ(beds->GetChild(3)->name(), "Bed4");
  EXPECT_TRUE(beds->GetChild(1)->activeSelf());
  EXPECT_FALSE(beds->GetChild(2)->activeSelf());
  EXPECT_EQ(beds->GetChild(0)->tag(), "Platform");

  auto* probe = s.Find("Holder")->GetComponent<Probe>();
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->count, 7);
  EXPECT_FLOAT_EQ(probe->speed, 1.5f);
  EXPECT_EQ(probe->target, s.Find("Beds/Bed2"));
  EXPECT_EQ(probe->text, s.Find("Label")->GetComponent<engine::Text>());
  // "@Cat" resolves to the template itself, not to the copy placed in the scene, and a JSON null
  // keeps its slot as a null pointer.
  EXPECT_EQ(probe->list,
            (std::vector<engine::GameObject*>{s.Find("Beds/Bed1"), s.FindTemplate("Cat"), nullptr}));
  EXPECT_EQ(probe->names, (std::vector<std::string>{"a", "b"}));
  // A position of two numbers gets z = 0.
  EXPECT_EQ(s.Find("Holder")->localPosition, (engine::Vec3{1, 2, 0}));
  // The last pair of hex digits is the alpha: 80 is 128 out of 255.
  EXPECT_FLOAT_EQ(s.Find("Label")->GetComponent<engine::Text>()->color.a, 128.0f / 255);

  // A copy of a template sits where it was declared, with the declared position.
  ASSERT_TRUE(s.Find("Cat"));
  // The copy is found under its template's name, Cat, although its entry says FirstCat. Label,
  // Beds and Holder come before it, hence index 3; the repeated beds count under Beds, not under
  // the root.
  EXPECT_EQ(s.root().GetChild(3), s.Find("Cat"));
  EXPECT_EQ(s.Find("Cat")->tag(), "Kitten");
  EXPECT_EQ(s.Find("Cat")->localPosition, (engine::Vec3{5, 6, 0}));
  EXPECT_TRUE(s.Find("Cat")->GetComponent<engine::Collider2D>());
}

TEST_F(SceneLoader, ButtonListenersCallMethodsByName) {
  // A listener whose component is "GameObject" addresses the object itself, and "arg" is passed to
  // its method.
  auto r = Load(R"({"objects": [
      {"name": "Target", "components": [{"type": "Probe"}]},
      {"name": "Panel", "active": false},
      {"name": "Button", "components": [{"type": "Button", "onClick": [
        {"target": "Target", "component": "Probe", "method": "Press"},
        {"target": "Panel", "component": "GameObject", "method": "SetActive", "arg": true}]}]}]})");
  ASSERT_TRUE(r.scene);
  r.scene->Begin();
  ASSERT_TRUE(r.scene->Find("Button")->GetComponent<engine::Button>()->Press());
  EXPECT_EQ(r.scene->Find("Target")->GetComponent<Probe>()->pressed, 1);
  EXPECT_TRUE(r.scene->Find("Panel")->activeSelf());
  // Pressing also leaves the button as the scene's selected object, though neither listener asks
  // for that.
  EXPECT_EQ(r.scene->selected(), r.scene->Find("Button"));
}

// Switching a component off does not stop its other fields from being filled, and its neighbour
// without the key stays enabled.
TEST_F(SceneLoader, AComponentMayStartSwitchedOff) {
  auto r = Load(R"({"objects": [
      {"name": "Label", "components": [{"type": "Text", "text": "later", "enabled": false}, {"type": "Image"}]}]})");
  ASSERT_TRUE(r.scene);
  EXPECT_TRUE(r.errors.empty()) << r.errors.front();
  const engine::GameObject* label = r.scene->Find("Label");
  EXPECT_FALSE(label->GetComponent<engine::Text>()->enabled);
  EXPECT_EQ(label->GetComponent<engine::Text>()->text, "later");
  EXPECT_TRUE(label->GetComponent<engine::Image>()->enabled);
}

TEST_F(SceneLoader, BadDataIsReportedNotFatal) {
  // The error is a fragment to look for in the first message, not the whole text. Component fields
  // are reported as object:component.field, as in A:Probe.count, while an object's own key reads
  // A.position.
  struct Case {
    const char* data;
    const char* error;
  } cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "unknown component type"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "seven"}]}]})",
       "A:Probe.count"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 99999999999}]}]})", "32-bit"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "Missing"}]}]})",
       "no object at"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "typo": 1}]}]})",
       "unknown field \"typo\""},
      {R"({"objects": [{"name": "A", "template": "Missing"}]})", "no template"},
      {R"({"objects": [{"name": "A", "repeat": -3}]})", "repeat"},
      {R"({"objects": [{"name": "A", "position": [1, "x"]}]})", "A.position"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Text", "color": "#12"}]}]})", "color"},
      {R"({"objects": 5})", "must be a list"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    auto r = Load(c.data);
    ASSERT_TRUE(r.scene);
    // Must stop the test when the list is empty, since front() is called on it next.
    ASSERT_FALSE(r.errors.empty());
    EXPECT_NE(r.errors.front().find(c.error), std::string::npos) << r.errors.front();
  }
}

TEST_F(SceneLoader, MalformedShapesGiveNoSceneAndAnError) {
  // All three are valid JSON with the wrong kind of value: a list as the root, a number as a name,
  // a string as a flag.
  for (const char* data :
       {R"([1, 2])", R"({"objects": [{"name": 5}]})", R"({"objects": [{"active": "yes"}]})"}) {
    SCOPED_TRACE(data);
    auto r = Load(data);
    EXPECT_FALSE(r.scene);
    EXPECT_FALSE(r.errors.empty());
  }
  auto missing = scene::LoadSceneFile("/nonexistent/scene.json", services, registry);
  EXPECT_FALSE(missing.scene);
  EXPECT_FALSE(missing.errors.empty());
}

TEST_F(SceneLoader, ARequiredReferenceLeftUnsetRefusesTheSceneNamingObjectAndField) {
  // Covers both ways to end up with a null reference: the field is absent, or it names an object
  // that does not exist.
  for (const char* field : {"", R"(, "needed": "Nowhere")"}) {
    SCOPED_TRACE(field);
    auto r = Load((std::string(R"({"objects": [{"name": "Systems", "children": [
        {"name": "Picky", "components": [{"type": "Needy")") +
                   field + "}]}]}]}")
                      .c_str());
    EXPECT_FALSE(r.scene);
    // An unresolved path can add a message of its own, so every error is searched, but the path,
    // the field and the word "required" must all stand in one message.
    bool named = false;
    for (const auto& e : r.errors)
      named = named || (e.find("Systems/Picky") != std::string::npos &&
                        e.find("needed") != std::string::npos && e.find("required") != std::string::npos);
    EXPECT_TRUE(named) << ::testing::PrintToString(r.errors);
  }
  // The same component loads once its reference resolves, so the refusals above come from the null
  // field.
  EXPECT_TRUE(Load(R"({"objects": [{"name": "Here"},
      {"name": "Picky", "components": [{"type": "Needy", "needed": "Here"}]}]})")
                  .scene);
}

TEST_F(SceneLoader, TheGameSceneLoadsWithoutProblems) {
  auto r = scene::LoadSceneFile(PURRMERGE_SOURCE_ASSETS "/scenes/game.json", services, registry);
  ASSERT_TRUE(r.scene);
  for (const auto& e : r.errors) ADD_FAILURE() << e;
  r.scene->Begin();
  r.scene->Step(1.0 / 60);
  // Once the grid has laid the beds out, a touch at a bed's centre finds that bed or its cat,
  // and nothing else.
  auto* beds = r.scene->Find("Canvas/Board/Beds");
  ASSERT_TRUE(beds);
  for (engine::GameObject* bed : beds->Children()) {
    // Beds switched off are skipped; only active ones are probed.
    if (!bed->activeSelf()) continue;
    for (engine::Collider2D* hit :
         engine::Physics2D::OverlapPointAll(r.scene->root(), bed->WorldPosition().xy()))
      EXPECT_TRUE(hit->gameObject() == bed || hit->gameObject()->parent() == bed)
          << bed->name() << " overlaps " << hit->gameObject()->Path();
  }
}

}  // namespace
