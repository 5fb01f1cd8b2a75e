// The shop's scroll view through the window's pointer input: what is drawn of the rows, drags
// that scroll, taps that buy, the wheel and the keys.
#include "core/game_handler.h"
#include "frontends/sdl/pointer_input.h"
#include "platform/ui/scroll_view.h"
#include "tests/sdl/screen_fixture.h"
#include "ui/navigation.h"

namespace {

constexpr const char* kViewport = "Canvas/Popups/ShopPopUp/Viewport";

class ShopScroll : public sdltest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Run(0.2);
    GameHandler::instance->totalCurrency = 1000000;
    Navigation::instance->ShopPopUp();
    Run(0.5);  // past the opening animation
    Render();
    view = scene().Find(kViewport)->GetComponent<engine::ScrollView>();
    ASSERT_NE(view, nullptr);
  }
  const std::vector<sdl::DrawItem>& items() { return screen_->painter().items(); }
  // The drawn parts of the object at `path` (its own components, not its children's).
  std::vector<const sdl::DrawItem*> Drawn(const std::string& path) {
    const engine::GameObject* o = scene().Find(path);
    std::vector<const sdl::DrawItem*> out;
    for (const sdl::DrawItem& item : items())
      if (item.object == o) out.push_back(&item);
    return out;
  }
  static std::string Row(int level) {
    return "Canvas/Popups/ShopPopUp/Content/Row" + std::to_string(level) + "/" + std::to_string(level);
  }
  engine::Vec2 Centre() { return scene().camera().WorldToScreen(view->ViewportRect().center); }
  // A finger drag of `dy` logical pixels (y down) from `from`, a frame per step, then a rest.
  void Drag(engine::Vec2 from, float dy, int rest = 10) {
    input.Down(scene(), from, items());
    Run(1.0 / 60);
    for (int i = 1; i <= 10; ++i) {
      input.Move(scene(), {from.x, from.y + dy * static_cast<float>(i) / 10});
      Run(1.0 / 60);
    }
    Run(rest / 60.0);
    Render();
    input.Up(scene(), {from.x, from.y + dy}, items());
    Run(1.0 / 60);
    Render();
  }
  int Cats() {
    int n = 0;
    for (engine::GameObject* bed : GameHandler::instance->platformsParent->Children())
      n += bed->childCount() > 0;
    return n;
  }

  sdl::PointerInput input;
  engine::ScrollView* view = nullptr;
};

TEST_F(ShopScroll, RowsOutsideTheViewportAreNeitherDrawnNorTouchable) {
  const sdl::Box port = {Centre().x - 225, Centre().y - 325, 450, 650};  // 900 x 1300 world units
  EXPECT_FALSE(Drawn(Row(1)).empty());
  EXPECT_TRUE(Drawn(Row(12)).empty()) << "far below the viewport";
  EXPECT_TRUE(Drawn(Row(52)).empty());
  // Scrolled a little, the ninth row's button is cut by the viewport's bottom: below it the
  // button is not there to touch.
  view->ScrollBy({0, 60});
  Render();
  ASSERT_FALSE(Drawn(Row(9)).empty());
  const sdl::DrawItem* cut = Drawn(Row(9)).front();
  EXPECT_TRUE(cut->clipped);
  EXPECT_LE(cut->VisibleBox().y + cut->VisibleBox().h, port.y + port.h + 1);
  const engine::Vec2 below{cut->box.Center().x, port.y + port.h + 3};
  ASSERT_TRUE(cut->box.Contains(below));
  const sdl::DrawItem* hit = sdl::WidgetAt(items(), below);
  EXPECT_TRUE(!hit || hit->button != cut->button) << "touched outside the viewport";
  const engine::Vec2 inside{cut->box.Center().x, port.y + port.h - 3};
  hit = sdl::WidgetAt(items(), inside);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->button, cut->button) << "the part inside is";
}

TEST_F(ShopScroll, ATapOnARowsButtonBuysAndADragFromItScrollsWithoutBuying) {
  const int before = Cats();
  const engine::Vec2 buy = Drawn(Row(1)).front()->VisibleBox().Center();
  input.Down(scene(), buy, items());
  Run(1.0 / 60);
  input.Move(scene(), {buy.x, buy.y - 4});  // a finger is never quite still
  input.Up(scene(), {buy.x, buy.y - 4}, items());
  Run(1.0 / 60);
  EXPECT_EQ(Cats(), before + 1) << "a tap within the threshold is the button's";
  EXPECT_EQ(view->offset().y, 0);

  Render();
  Drag(buy, -300);
  EXPECT_EQ(Cats(), before + 1) << "a drag buys nothing";
  EXPECT_NEAR(view->offset().y, 600, 2) << "300 pixels up are 600 world units";
  EXPECT_TRUE(Drawn(Row(1)).empty()) << "scrolled out of view";
  EXPECT_FALSE(Drawn(Row(12)).empty());
}

TEST_F(ShopScroll, TheLastRowIsReachableByDragWheelAndKeys) {
  for (int i = 0; i < 30 && view->offset().y < view->range().y; ++i) Drag(Centre(), -500);
  EXPECT_EQ(view->offset().y, view->range().y);
  ASSERT_FALSE(Drawn(Row(52)).empty());
  const sdl::DrawItem* last = Drawn(Row(52)).front();
  const sdl::DrawItem* hit = sdl::WidgetAt(items(), last->VisibleBox().Center());
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->button, scene().Find(Row(52)));

  // The wheel turned up (away) glides back toward the start, about a step a notch.
  const float end = view->offset().y;
  EXPECT_TRUE(input.Wheel(scene(), Centre(), {0, 2}, items()));
  Run(3);
  EXPECT_NEAR(end - view->offset().y, 2 * view->stepDistance, view->stepDistance * 0.1f);
  // The arrow keys scroll the list on show, wherever the pointer is.
  const float wheeled = view->offset().y;
  Render();
  EXPECT_TRUE(input.ScrollKey("Up", items()));
  Run(3);
  EXPECT_NEAR(wheeled - view->offset().y, view->stepDistance, view->stepDistance * 0.1f);
  EXPECT_FALSE(input.Wheel(scene(), {10, 10}, {0, 1}, items())) << "no list under the pointer";
}

}  // namespace
