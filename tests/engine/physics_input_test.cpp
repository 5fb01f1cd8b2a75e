/*
 * Checks point queries against box colliders, the camera's mapping between screen and world, and
 * how touches and key presses turn into per-frame events. The touch tests queue input at screen
 * points converted from world points, then call Step, which delivers it to the object that was
 * hit. Touch hooks land in the same log as the lifecycle hooks, so TouchLog picks out the touch
 * lines. Key state is tested on Input alone, with BeginFrame marking the frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/input.h"
#include "platform/engine/physics2d.h"
#include "tests/engine/test_support.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PhysicsTest : public SceneTest {
 protected:
  // The box is centred on `at`, and with no boxSize set the collider takes the object's size: a
  // size of 100 reaches 50 to each side.
  Collider2D& Box(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
    GameObject& o = Make(name, parent);
    o.localPosition = {at.x, at.y, 0};
    o.size = size;
    return o.AddComponent<Collider2D>();
  }
  std::vector<std::string> HitNames(Vec2 p) {
    std::vector<std::string> out;
    for (Collider2D* c : Physics2D::OverlapPointAll(scene.root(), p)) out.push_back(c->gameObject()->name());
    return out;
  }
};

TEST_F(PhysicsTest, OverlapPoint_ReturnsTheTopmostFirst_LaterInTreeOrder) {
  Collider2D& board = Box("Board", {0, 0}, {500, 500});
  Box("Tile", {0, 0}, {100, 100}, board.gameObject());
  // Cat hangs below Tile, so tree order is Board, Tile, Cat, Badge, Overlay. Hits come back in the
  // reverse of that, which puts Badge above the deeper Cat.
  Box("Cat", {0, 0}, {50, 50}, board.gameObject()->Find("Tile"));
  Box("Overlay", {0, 0}, {1000, 1000});
  Box("Badge", {0, 0}, {10, 10}, board.gameObject());  // later sibling of the tile

  EXPECT_THAT(HitNames({0, 0}), ElementsAre("Overlay", "Badge", "Cat", "Tile", "Board"));
  // At x 40, Badge (half width 5) and Cat (25) are missed while Tile (50) is still hit.
  EXPECT_THAT(HitNames({40, 0}), ElementsAre("Overlay", "Tile", "Board"));
  EXPECT_EQ(Physics2D::OverlapPoint(scene.root(), {0, 0})->gameObject()->name(), "Overlay");
  EXPECT_EQ(Physics2D::OverlapPoint(scene.root(), {900, 900}), nullptr);
}

TEST_F(PhysicsTest, OverlapPoint_NeverFindsWhatTakesNoPart) {
  struct Case {
    const char* what;
    std::function<void(Collider2D&)> change;
    bool found;
  };
  const std::vector<Case> cases = {
      {"plain", [](Collider2D&) {}, true},
      {"collider disabled", [](Collider2D& c) { c.enabled = false; }, false},
      {"object hidden", [](Collider2D& c) { c.gameObject()->SetActive(false); }, false},
      {"parent hidden", [](Collider2D& c) { c.gameObject()->parent()->SetActive(false); }, false},
      {"destroyed", [this](Collider2D& c) { scene.Destroy(*c.gameObject()); }, false},
      {"not a trigger is still found", [](Collider2D& c) { c.isTrigger = false; }, true},
  };
  for (const Case& c : cases) {
    GameObject& holder = Make("Holder");
    Collider2D& box = Box("Box", {0, 0}, {10, 10}, &holder);
    c.change(box);
    EXPECT_EQ(Physics2D::OverlapPoint(scene.root(), {0, 0}) != nullptr, c.found) << c.what;
    EXPECT_EQ(box.Queryable(), c.found) << c.what;
    // The boxes of all cases sit at the origin, so the one left by "plain" would otherwise be
    // found in the cases that expect nothing.
    scene.Destroy(holder);
  }
}

TEST_F(PhysicsTest, ColliderBounds_FollowBoxOffsetAndScale) {
  GameObject& parent = Make("Parent");
  parent.localScale = {2, 2, 1};
  Collider2D& c = Box("Thing", {10, 0}, {999, 999}, &parent);
  c.boxSize = {10, 20};  // overrides the object's size
  c.offset = {5, 0};

  // The parent's scale applies to position, offset and box alike. The result spans x 20 to 40 and
  // y -20 to 20, so (39, 19) lies just inside and (41, 0) just outside.
  Rect r = c.WorldBounds();
  EXPECT_EQ(r.center, (Vec2{30, 0}));  // 2 * (10 + 5)
  EXPECT_EQ(r.size, (Vec2{20, 40}));
  EXPECT_EQ(Physics2D::OverlapPoint(scene.root(), {39, 19}), &c);
  EXPECT_EQ(Physics2D::OverlapPoint(scene.root(), {41, 0}), nullptr);
}

TEST(CameraTest, ScreenToWorld_FlipsYAroundTheViewCentre) {
  Camera cam;  // 1920 world units tall on 960 pixels: 2 units a pixel
  cam.center = {100, -50};
  struct Case {
    Vec2 screen, world;
  };
  // Screen y grows downwards, world y upwards. Screen (0, 0) is 270 pixels left of the centre and
  // 480 above it, which gives 100 - 540 = -440 and -50 + 960 = 910.
  for (Case c : {Case{{270, 480}, {100, -50}}, Case{{0, 0}, {-440, 910}}, Case{{540, 960}, {640, -1010}},
                 Case{{270, 0}, {100, 910}}}) {
    EXPECT_EQ(cam.ScreenToWorld(c.screen), c.world) << c.screen.x << "," << c.screen.y;
    EXPECT_EQ(cam.WorldToScreen(c.world), c.screen) << c.screen.x << "," << c.screen.y;
  }
}

class TouchTest : public SceneTest {
 protected:
  void SetUp() override {
    // Two overlapping tiles; the later one is on top around (200, 300).
    under = &MakeTile("Under", {200, 300});
    // Under spans x 150 to 250 and Top 170 to 270, so x 160 hits Under alone, 200 hits both and
    // 260 hits Top alone. The tests pick their points by this.
    top = &MakeTile("Top", {220, 300});
    scene.Step(0.016);
    Take();
  }
  GameObject& MakeTile(const std::string& name, Vec2 at) {
    GameObject& o = MakeRecorded(name);
    o.localPosition = {at.x, at.y, 0};
    o.size = {100, 100};
    o.AddComponent<Collider2D>();
    return o;
  }
  Vec2 ScreenOf(Vec2 world) { return scene.camera().WorldToScreen(world); }
  // Touch hooks only, without the per-frame updates.
  Log TouchLog() {
    // Take() empties the whole log, so the lines dropped here cannot be checked afterwards.
    Log out;
    for (auto& line : Take())
      if (line.find(".Touch") != std::string::npos) out.push_back(line);
    return out;
  }
  GameObject *under, *top;
};

TEST_F(TouchTest, Touch_GoesToTheTopmostObjectHitAtTouchStart_UntilReleased) {
  scene.input().TouchDown(ScreenOf({200, 300}));
  scene.Step(0.016);
  EXPECT_THAT(TouchLog(), ElementsAre("Top.TouchDown", "Top.TouchDrag"));
  EXPECT_EQ(top->GetComponent<Recorder>()->lastTouch.worldPosition, (Vec2{200, 300}));

  // Dragging off the tile keeps the touch with it.
  scene.input().TouchMove(ScreenOf({-500, -500}));
  scene.Step(0.016);
  EXPECT_THAT(TouchLog(), ElementsAre("Top.TouchDrag"));
  EXPECT_EQ(top->GetComponent<Recorder>()->lastTouch.worldPosition, (Vec2{-500, -500}));

  // The release frame still sends a drag before the up, though the finger has not moved since the
  // last frame.
  scene.input().TouchUp();
  scene.Step(0.016);
  EXPECT_THAT(TouchLog(), ElementsAre("Top.TouchDrag", "Top.TouchUp"));
  scene.Step(0.016);
  EXPECT_THAT(TouchLog(), IsEmpty());
}

TEST_F(TouchTest, Touch_OnEmptySpaceOrHiddenTile_ReachesNobody) {
  // Press and move are both queued before one Step, so the hit test must use the place of the
  // press and not the latest position.
  scene.input().TouchDown(ScreenOf({-600, -600}));
  scene.input().TouchMove(ScreenOf({200, 300}));  // sliding onto a tile does not start a touch on it
  scene.Step(0.016);
  scene.input().TouchUp();
  scene.Step(0.016);
  EXPECT_THAT(TouchLog(), IsEmpty());

  top->SetActive(false);
  scene.input().TouchDown(ScreenOf({160, 300}));
  scene.Step(0.016);
  EXPECT_THAT(TouchLog(), ElementsAre("Under.TouchDown", "Under.TouchDrag"));
}

TEST_F(TouchTest, QuickTap_WithinOneFrame_StillDownDragUp) {
  scene.input().TouchDown(ScreenOf({260, 300}));
  // With press and release both ahead of a single Step, keeping just the latest state would lose
  // the tap.
  scene.input().TouchUp();
  scene.Step(0.016);
  EXPECT_THAT(TouchLog(), ElementsAre("Top.TouchDown", "Top.TouchDrag", "Top.TouchUp"));
}

TEST_F(TouchTest, Touch_SkipsDisabledBehaviours_OfTheHitObject) {
  // The collider stays enabled, so Top is still the object hit; its recorder is passed over at
  // delivery.
  top->GetComponent<Recorder>()->enabled = false;
  scene.input().TouchDown(ScreenOf({260, 300}));
  scene.Step(0.016);
  EXPECT_THAT(TouchLog(), IsEmpty());
}

TEST(InputTest, Keys_AreDownForOneFrame_HeldUntilReleased_UpForOneFrame) {
  Input in;
  struct Frame {
    bool down, held, up;
  };
  std::vector<Frame> frames;
  auto frame = [&] {
    in.BeginFrame();
    frames.push_back({in.GetKeyDown("space"), in.GetKey("space"), in.GetKeyUp("space")});
  };
  in.KeyDown("space");
  frame();
  frame();
  // Held is already true here, so down must stay false in the third frame.
  in.KeyDown("space");  // auto-repeat while held is not a new press
  frame();
  in.KeyUp("space");
  frame();
  frame();

  // The loop below indexes `expected` by frame, so a different count has to stop the test here.
  ASSERT_EQ(frames.size(), 5u);
  const Frame expected[] = {{true, true, false},
                            {false, true, false},
                            {false, true, false},
                            {false, false, true},
                            {false, false, false}};
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].down, expected[i].down) << "frame " << i;
    EXPECT_EQ(frames[i].held, expected[i].held) << "frame " << i;
    EXPECT_EQ(frames[i].up, expected[i].up) << "frame " << i;
  }
  EXPECT_FALSE(in.GetKey("enter"));
}

}  // namespace
}  // namespace engine::testing
