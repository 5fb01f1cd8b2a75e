// The scroll view: drags past the threshold, taps within it, the ends, the glide.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "tests/engine/test_support.h"

namespace engine::testing {
namespace {

// A 400 x 300 viewport at the origin showing a column of 10 rows 100 high (the content 1000
// high, so it scrolls 700), laid out by the content's grid from its top.
class ScrollViewTest : public SceneTest {
 protected:
  static constexpr int kRows = 10;
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override {
    GameObject& port = Make("Viewport");
    port.size = {400, 300};
    content = &Make("Content");
    content->size = {400, 300};
    auto& grid = content->AddComponent<GridLayout>();
    grid.cellSize = {400, 100};
    for (int i = 0; i < kRows; ++i) Make("Row" + std::to_string(i + 1), content);
    view = &port.AddComponent<ScrollView>();
    view->content = content;
    scene.Begin();
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kFrame);
  }
  // Top edge of a row in world units.
  float TopOf(int row) {
    const Rect r = content->GetChild(static_cast<std::size_t>(row))->WorldRect();
    return r.center.y + r.size.y / 2;
  }
  // Presses at `from`, moves to `to` over `moves` frames, rests `rest` frames, lets go.
  bool Drag(Vec2 from, Vec2 to, int moves = 6, int rest = 0) {
    EXPECT_TRUE(view->PointerDown(from));
    Frames(1);
    for (int i = 1; i <= moves; ++i) {
      view->PointerMove(from + (to - from) * (static_cast<float>(i) / moves));
      Frames(1);
    }
    Frames(rest);
    return view->PointerUp();
  }

  GameObject* content = nullptr;
  ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, ADragMovesTheContentWithThePointerFromWhereItWentDown) {
  EXPECT_EQ(view->offset(), (Vec2{0, 0}));
  EXPECT_EQ(view->range(), (Vec2{0, 700}));
  EXPECT_FLOAT_EQ(TopOf(0), 150);
  // Held still at the end, so nothing glides on.
  EXPECT_TRUE(Drag({0, -100}, {0, 50}, 6, 10));
  EXPECT_EQ(view->offset(), (Vec2{0, 150}));
  EXPECT_FLOAT_EQ(TopOf(0), 300) << "the threshold's travel is not lost";
  Frames(30);
  EXPECT_EQ(view->offset(), (Vec2{0, 150}));
  // Sideways travel does not scroll a vertical list.
  EXPECT_TRUE(Drag({0, 0}, {-120, -30}, 6, 10));
  EXPECT_EQ(view->offset(), (Vec2{0, 120}));
}

TEST_F(ScrollViewTest, TravelWithinTheThresholdIsATapAndMovesNothing) {
  ASSERT_TRUE(view->PointerDown({0, 0}));
  EXPECT_FALSE(view->PointerMove({0, view->dragThreshold}));
  EXPECT_FALSE(view->dragging());
  EXPECT_FALSE(view->PointerUp());
  EXPECT_EQ(view->offset(), (Vec2{0, 0}));
  // Outside the viewport a press is not the list's.
  EXPECT_FALSE(view->PointerDown({0, 151 + 10}));
  EXPECT_FALSE(view->PointerMove({0, 400}));
  EXPECT_EQ(view->offset(), (Vec2{0, 0}));
}

TEST_F(ScrollViewTest, TheListStopsAtBothEndsAndTheLastRowIsReachable) {
  Drag({0, -140}, {0, 140}, 4, 10);
  Drag({0, -140}, {0, 140}, 4, 10);
  Drag({0, -140}, {0, 140}, 4, 10);
  EXPECT_EQ(view->offset(), (Vec2{0, 700}));
  // The last row's bottom sits on the viewport's bottom.
  const Rect last = content->GetChild(kRows - 1)->WorldRect();
  EXPECT_FLOAT_EQ(last.center.y - last.size.y / 2, -150);
  view->ScrollBy({0, 5000});
  EXPECT_EQ(view->offset(), (Vec2{0, 700}));
  view->ScrollBy({0, -5000});
  EXPECT_EQ(view->offset(), (Vec2{0, 0}));
  view->ScrollTo(*content->GetChild(4));
  EXPECT_FLOAT_EQ(TopOf(4), 150) << "row 5 starts at the viewport's top";
  view->ScrollTo(*content->GetChild(kRows - 1));
  EXPECT_EQ(view->offset(), (Vec2{0, 700})) << "as far as the range allows";
}

TEST_F(ScrollViewTest, AFlickGlidesOnAndSlowsDownOnTheGameClock) {
  Drag({0, -100}, {0, 60}, 4);  // let go while moving
  const float released = view->offset().y;
  EXPECT_GT(view->velocity().y, 0);
  scene.clock().SetTimeScale(0);
  Frames(10);
  EXPECT_EQ(view->offset().y, released) << "a paused game does not glide";
  scene.clock().SetTimeScale(1);
  Frames(1);
  const float first = view->offset().y - released;
  Frames(1);
  const float second = view->offset().y - released - first;
  EXPECT_GT(first, 0);
  EXPECT_LT(second, first) << "the glide slows down";
  Frames(600);
  EXPECT_EQ(view->velocity(), (Vec2{0, 0}));
  EXPECT_GT(view->offset().y, released);
  // A press catches a gliding list.
  view->Nudge({0, 3});
  Frames(2);
  view->PointerDown({0, 0});
  const float caught = view->offset().y;
  Frames(10);
  EXPECT_EQ(view->offset().y, caught);
  view->PointerUp();
}

TEST_F(ScrollViewTest, AWheelNotchOrKeyGlidesAboutOneStep) {
  view->Nudge({0, 1});
  Frames(600);
  EXPECT_NEAR(view->offset().y, view->stepDistance, view->stepDistance * 0.05f);
  view->Nudge({0, -1});
  Frames(600);
  EXPECT_NEAR(view->offset().y, 0, view->stepDistance * 0.05f);
  view->Nudge({0, -1});
  Frames(60);
  EXPECT_EQ(view->offset(), (Vec2{0, 0})) << "no further than the start";
}

}  // namespace
}  // namespace engine::testing
