/*
 * Drives the UI widgets directly and compares results with hand-computed values. The button tests
 * share a scene where a listener target appends each call to one vector, so its contents give both
 * which listeners ran and in what order. Slider, text field and dropdown tests need no scene: they
 * set limits first, then push values in and read back what was kept or reported. The grid and
 * animator tests step a scene before checking, since cell places and play time come out of a
 * frame.
 */
#include <cmath>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/widgets.h"
#include "tests/engine/test_support.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// A scene-bound listener target: records the methods buttons call on it.
class Shop : public BehaviourOf<Shop> {
 public:
  // Not owned. It must be set before a listener runs, because both methods below write through it
  // unchecked.
  std::vector<std::string>* calls = nullptr;
  void Methods(MethodTable& m) override {
    // std::get throws when the argument holds another type, so listeners of this method pass
    // std::int64_t explicitly rather than a plain int.
    m.Add("Buy",
          [this](const Arg& a) { calls->push_back("Buy " + std::to_string(std::get<std::int64_t>(a))); });
    m.Add("Close", [this] { calls->push_back("Close"); });
  }
};

class ButtonTest : public SceneTest {
 protected:
  void SetUp() override {
    shopObject = &Make("ShopObject");
    // The second argument is the name that scene listeners look the component up by; it has to
    // match the "Shop" in their entries.
    shopObject->AddComponent(std::make_unique<Shop>(), "Shop");
    shopObject->GetComponent<Shop>()->calls = &calls;
    MakeButton();
    scene.Begin();
  }
  // Panel [BuyButton(Button)]
  void MakeButton() {
    panel = &Make("Panel");
    buttonObject = &Make("BuyButton", panel);
    button = &buttonObject->AddComponent<Button>();
  }
  // Plain pointers to what was made in the scene. After another MakeButton call, panel,
  // buttonObject and button mean the newest ones, while the earlier panel stays in the scene.
  GameObject *panel, *buttonObject, *shopObject;
  Button* button;
  std::vector<std::string> calls;
};

TEST_F(ButtonTest, Press_RunsSceneListenersByName_ThenRuntimeListeners) {
  GameObject& popup = Make("Popup");
  // The unknown method and the unknown component are logged and skipped.
  button->sceneListeners = {{shopObject, "Shop", "Buy", std::int64_t{3}},
                            {&popup, "GameObject", "SetActive", false},
                            {shopObject, "Shop", "NoSuchMethod", {}},
                            {shopObject, "Missing", "Buy", std::int64_t{1}},
                            {shopObject, "Shop", "Close", {}}};
  // Reads the state at the moment it runs: the popup being closed shows that the scene listeners
  // went first, and the selection shows that the button was selected before its runtime listeners
  // ran.
  button->AddListener([&] {
    calls.push_back(popup.activeSelf() ? "runtime: popup open" : "runtime: popup closed");
    calls.push_back(scene.selected() == buttonObject ? "runtime: selected" : "runtime: not selected");
  });

  EXPECT_TRUE(button->Press());
  // "Close" comes after the two entries that can't be resolved, so a failed lookup skips that
  // entry and not the rest of the list.
  EXPECT_THAT(calls, ElementsAre("Buy 3", "Close", "runtime: popup closed", "runtime: selected"));
  EXPECT_EQ(scene.selected(), buttonObject);
}

TEST_F(ButtonTest, RemoveAllListeners_RemovesOnlyRuntimeListeners) {
  button->sceneListeners = {{shopObject, "Shop", "Close", {}}};
  button->AddListener([&] { calls.push_back("runtime"); });
  button->AddListener([&] { calls.push_back("runtime 2"); });
  EXPECT_EQ(button->runtimeListenerCount(), 2u);

  button->RemoveAllListeners();
  EXPECT_EQ(button->runtimeListenerCount(), 0u);
  EXPECT_EQ(button->sceneListeners.size(), 1u);
  button->Press();
  EXPECT_THAT(calls, ElementsAre("Close"));
}

TEST_F(ButtonTest, Listener_ThatRebindsTheButton_DoesNotDisturbThisPress) {
  // Empties and refills the listener list while Press is going through it. The press under way
  // still runs "second", although it was just removed, and leaves "rebound" for the next press.
  button->AddListener([&] {
    calls.push_back("first");
    button->RemoveAllListeners();
    button->AddListener([&] { calls.push_back("rebound"); });
  });
  button->AddListener([&] { calls.push_back("second"); });
  button->Press();
  EXPECT_THAT(calls, ElementsAre("first", "second"));
  calls.clear();
  button->Press();
  EXPECT_THAT(calls, ElementsAre("rebound"));
}

TEST_F(ButtonTest, Press_IsBlockedWhenTheButtonCannotBeUsed) {
  struct Case {
    const char* what;
    std::function<void()> setup;
    bool pressed;
  };
  const std::vector<Case> cases = {
      {"usable", [] {}, true},
      {"not interactable", [this] { button->interactable = false; }, false},
      {"component disabled", [this] { button->enabled = false; }, false},
      {"object hidden", [this] { buttonObject->SetActive(false); }, false},
      {"parent hidden", [this] { panel->SetActive(false); }, false},
      {"group blocks", [this] { panel->AddComponent<CanvasGroup>().interactable = false; }, false},
      {"group on the button blocks",
       [this] { buttonObject->AddComponent<CanvasGroup>().interactable = false; }, false},
      {"interactable group", [this] { panel->AddComponent<CanvasGroup>(); }, true},
      {"faded group still presses", [this] { panel->AddComponent<CanvasGroup>().alpha = 0; }, true},
      {"disabled group takes no part",
       [this] {
         // With enabled false the group's interactable = false no longer counts, so the press goes
         // through.
         auto& g = panel->AddComponent<CanvasGroup>();
         g.interactable = false;
         g.enabled = false;
       },
       true},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh button, so one case's blocking doesn't leak into the next. The setups
    // capture this and read the pointers when called, which is why they act on the new panel and
    // button.
    MakeButton();
    button->AddListener([&] { calls.push_back("pressed"); });
    // A press that went through in an earlier case leaves its button selected, and the blocked
    // cases expect null.
    scene.SetSelected(nullptr);
    calls.clear();
    c.setup();

    EXPECT_EQ(button->IsInteractable(), c.pressed) << c.what;
    EXPECT_EQ(button->Press(), c.pressed) << c.what;
    EXPECT_EQ(calls.size(), c.pressed ? 1u : 0u) << c.what;
    EXPECT_EQ(scene.selected(), c.pressed ? buttonObject : nullptr) << c.what;
  }
}

TEST_F(ButtonTest, SceneListener_OnDestroyedTarget_IsSkipped) {
  GameObject& gone = Make("Gone");
  button->sceneListeners = {{&gone, "GameObject", "SetActive", false}, {shopObject, "Shop", "Close", {}}};
  scene.Destroy(gone);
  EXPECT_TRUE(button->Press());
  // Still true because the skipped listener never called SetActive(false), and Destroy leaves the
  // flag alone.
  EXPECT_TRUE(gone.activeSelf());
  EXPECT_THAT(calls, ElementsAre("Close"));
}

TEST(SliderTest, SetValue_StaysInRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float min, max;
    bool whole;
    float input, expected;
  };
  // NaN falls to the minimum, which the 2..5 case tells apart from zero. Whole numbers round to
  // the nearest rather than truncate: -2.6 gives -3, and 12.7 ends at the maximum, 10.
  for (Case c : {Case{0, 1, false, 0.4f, 0.4f}, Case{0, 1, false, 7, 1}, Case{0, 1, false, -3, 0},
                 Case{0, 1, false, inf, 1}, Case{0, 1, false, -inf, 0}, Case{0, 1, false, nan, 0},
                 Case{2, 5, false, nan, 2}, Case{0, 10, true, 3.6f, 4}, Case{0, 10, true, 3.4f, 3},
                 Case{0, 10, true, 12.7f, 10}, Case{0, 10, true, nan, 0}, Case{-5, 5, true, -2.6f, -3}}) {
    Slider s;
    s.minValue = c.min;
    s.maxValue = c.max;
    s.wholeNumbers = c.whole;
    s.SetValue(c.input);
    EXPECT_EQ(s.value(), c.expected) << c.min << ".." << c.max << (c.whole ? " whole " : " ") << c.input;
  }
}

TEST(SliderTest, Listeners_HearOnlyRealChanges) {
  Slider s;
  s.maxValue = 10;
  std::vector<float> heard;
  s.onValueChanged.Add([&](float v) { heard.push_back(v); });
  s.SetValue(4);
  s.SetValue(4);
  s.SetValue(20);
  s.SetValue(11);
  // The comparison is made after clamping: 20 is heard as 10, then 11 also clamps to 10 and is
  // silent, as is the repeated 4.
  EXPECT_THAT(heard, ElementsAre(4, 10));
}

TEST(InputFieldTest, CharacterLimit_CountsCodePoints_AndNeverSplitsOne) {
  struct Case {
    std::int32_t limit;
    std::string input, expected;
  };
  // Zero and negative limits mean no limit. The last limited case is 3 code points in 6 bytes, so
  // counting bytes against its limit of 5 would wrongly cut it.
  for (const Case& c :
       {Case{0, "unlimited text", "unlimited text"}, Case{3, "abcdef", "abc"},
        Case{2, "h\xC3\xA9llo", "h\xC3\xA9"},                                         // 2-byte é
        Case{2, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\xE6\x97\xA5\xE6\x9C\xAC"},  // 3-byte CJK
        Case{1, "\xF0\x9F\x98\xBA\xF0\x9F\x98\xBA", "\xF0\x9F\x98\xBA"},              // 4-byte cat face
        Case{5, "ab\xF0\x9F\x98\xBA", "ab\xF0\x9F\x98\xBA"}, Case{-1, "negative", "negative"}}) {
    InputField f;
    f.characterLimit = c.limit;
    f.SetText(c.input);
    EXPECT_EQ(f.text(), c.expected) << c.limit << " " << c.input;
  }
}

TEST(InputFieldTest, TypingAndBackspace_WorkInWholeCharacters) {
  InputField f;
  f.characterLimit = 3;
  std::vector<std::string> changes;
  f.onValueChanged.Add([&](const std::string& t) { changes.push_back(t); });

  f.Type("a");
  f.Type("\xC3\xA9");          // é
  f.Type("\xF0\x9F\x98\xBA");  // cat face
  f.Type("z");                 // over the limit: ignored
  EXPECT_EQ(f.text(), "a\xC3\xA9\xF0\x9F\x98\xBA");
  f.Backspace();
  EXPECT_EQ(f.text(), "a\xC3\xA9");
  f.Backspace();
  f.Backspace();
  f.Backspace();  // on empty text: nothing
  EXPECT_EQ(f.text(), "");
  // Three accepted inputs plus three backspaces that removed something. The refused "z" and the
  // backspace on empty text report nothing.
  EXPECT_EQ(changes.size(), 6u);

  f.interactable = false;
  f.Type("x");
  EXPECT_EQ(f.text(), "");
  std::string ended;
  f.onEndEdit.Add([&](const std::string& t) { ended = "ended:" + t; });
  // Ending the edit still reports the current text, here empty, although the field is not
  // interactable.
  f.EndEdit();
  EXPECT_EQ(ended, "ended:");
}

TEST(DropdownTest, SetValue_ClampsToTheOptions) {
  struct Case {
    std::vector<std::string> options;
    std::int32_t input, expected;
  };
  // Too high an index becomes the last one, so 5 of three options gives 2. Without options the
  // result is 0, not the -1 that size minus one would give.
  for (const Case& c : {Case{{"a", "b", "c"}, 1, 1}, Case{{"a", "b", "c"}, 5, 2},
                        Case{{"a", "b", "c"}, -1, 0}, Case{{}, 3, 0}}) {
    Dropdown d;
    d.options = c.options;
    d.SetValue(c.input);
    EXPECT_EQ(d.value(), c.expected) << c.options.size() << " options, " << c.input;
  }
}

TEST(GridLayoutTest, Apply_PlacesActiveChildrenRowByRow_InsidePaddings) {
  struct Case {
    const char* what;
    int children;
    std::int32_t alignVertical;
    // Cell centres measured from the grid's centre, y upwards. A full row starts at -200 + 20 + 30
    // = -150, so its first centre is -100; the top row's centre is 150 - 10 - 25 = 115, and the
    // next is 50 + 20 lower. A short last row keeps the full row's start, while a single short row
    // is centred by its own width.
    std::vector<Vec3> expected;
  };
  // Size 400x300, 3 columns of 100x50 cells, spacing (10, 20), padding left 20 and top 10:
  // the inner width is 380 and a full row is 320 wide, so it starts 30 in from the padding.
  // Between the paddings (top 10, bottom 99) 191 units are free: two rows take 120 of them.
  const std::vector<Case> cases = {
      {"two rows", 4, 0, {{-100, 115, 0}, {10, 115, 0}, {120, 115, 0}, {-100, 45, 0}}},
      {"a short single row is centred", 2, 0, {{-45, 115, 0}, {65, 115, 0}}},
      {"two rows in the middle", 4, 1, {{-100, 79.5f, 0}, {10, 79.5f, 0}, {120, 79.5f, 0}, {-100, 9.5f, 0}}},
      {"one row at the bottom", 1, 2, {{10, -26, 0}}},
  };
  for (const Case& c : cases) {
    Services services;
    Scene scene(services);
    GameObject& grid = scene.CreateObject("Grid");
    grid.size = {400, 300};
    auto& layout = grid.AddComponent<GridLayout>();
    layout.columns = 3;
    layout.cellSize = {100, 50};
    layout.spacing = {10, 20};
    layout.paddingLeft = 20;
    layout.paddingTop = 10;
    layout.paddingBottom = 99;  // the block hangs from the top, or sits in the middle or at the bottom
    // 0 is top, 1 middle, 2 bottom. Two rows leave 191 - 120 = 71 units, so the middle lowers them
    // by 35.5, from 115 to 79.5; one row leaves 141, so the bottom puts it at -26.
    layout.alignVertical = c.alignVertical;
    std::vector<GameObject*> cells;
    for (int i = 0; i < c.children; ++i) {
      // Sits between the first and second cells, so it would shift the later ones if it took a
      // slot.
      if (i == 1) scene.CreateObject("Hidden", &grid).SetActive(false);  // skipped
      cells.push_back(&scene.CreateObject("Cell", &grid));
      // Differs from the centred anchor checked below, so that check proves the layout sets it.
      cells.back()->anchor = {0, 1};
    }
    scene.Step(0.016);  // the scene lays out every frame

    ASSERT_EQ(cells.size(), c.expected.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      EXPECT_EQ(cells[i]->localPosition, c.expected[i]) << c.what << " cell " << i;
      EXPECT_EQ(cells[i]->size, (Vec2{100, 50})) << c.what;
      EXPECT_EQ(cells[i]->anchor, (Vec2{0.5f, 0.5f})) << c.what;
    }
  }
}

using AnimatorTest = SceneTest;

TEST_F(AnimatorTest, Play_KnownStateByName_UnknownIgnored) {
  GameObject& cat = Make("Cat");
  auto& anim = cat.AddComponent<Animator>();
  anim.states = {"Idle", "Happy"};
  scene.Step(0.5);

  EXPECT_TRUE(anim.Play("Happy"));
  EXPECT_EQ(anim.currentState(), "Happy");
  EXPECT_DOUBLE_EQ(anim.playedAt, 0.5);
  EXPECT_FALSE(anim.Play("Dance"));
  EXPECT_EQ(anim.currentState(), "Happy");
  // Neither stepping the scene nor the refused "Dance" counts as a play.
  EXPECT_EQ(anim.playCount(), 1);
}

}  // namespace
}  // namespace engine::testing
