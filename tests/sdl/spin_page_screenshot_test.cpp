// The spin page drawn headless while idle, with its lights running and with its result: the
// notice that prizes are not money is drawn on screen in each, and the lit segment is yellow.
#include "frontends/sdl/draw_list.h"
#include "rewards/spin_reward.h"
#include "tests/sdl/screen_fixture.h"
#include "ui/navigation.h"

namespace {

using sdltest::ScreenTest;

constexpr const char* kPage = "Canvas/Popups/SpinPage";

class SpinPageScreenshot : public ScreenTest {
 protected:
  // The notice is drawn, wholly on screen and not covered by anything drawn after it.
  void ExpectNoticeDrawn() {
    const std::string notice = std::string(kPage) + "/Notice";
    const SDL_Rect box = BoxOf(notice);
    EXPECT_GE(box.x, 0);
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.x + box.w, 540);
    EXPECT_LE(box.y + box.h, 960);
    bool drawn = false;
    for (const sdl::DrawItem& item : sdl::BuildDrawList(scene(), {})) {
      if (item.object == scene().Find(notice)) {
        drawn = item.kind == sdl::ItemKind::Text && item.alpha > 0.99f;
        continue;
      }
      const bool overlaps = item.box.x < box.x + box.w && item.box.x + item.box.w > box.x &&
                            item.box.y < box.y + box.h && item.box.y + item.box.h > box.y;
      if (drawn && overlaps && item.alpha > 0.01f)
        ADD_FAILURE() << item.object->Path() << " is drawn over the notice";
    }
    EXPECT_TRUE(drawn) << "the notice is not drawn";
  }
  SDL_Color Centre(const std::string& path) {
    const SDL_Rect box = BoxOf(path);
    // Inside the segment's frame, beside its prize picture.
    return Pixel(box.x + 14, box.y + box.h / 2);
  }
};

TEST_F(SpinPageScreenshot, IdleTurningAndWithItsResult) {
  Run(0.2);
  Navigation::instance->SpinPopUp();
  Run(0.5);
  Render();
  Keep("spin-idle.png");
  ExpectNoticeDrawn();

  SpinReward::Instance->Spin();
  Run(1.4);  // the video (granted at once) and nine steps of the lights
  ASSERT_TRUE(SpinReward::Instance->spinning());
  const int lit = SpinReward::Instance->litSegment();
  ASSERT_GE(lit, 0);
  Render();
  Keep("spin-turning.png");
  ExpectNoticeDrawn();
  const SDL_Color yellow = Centre(std::string(kPage) + "/Segment" + std::to_string(lit));
  const SDL_Color white = Centre(std::string(kPage) + "/Segment" + std::to_string((lit + 4) % 8));
  EXPECT_GT(yellow.r, 200);
  EXPECT_LT(yellow.b, 90) << "the lit segment is yellow";
  EXPECT_GT(white.b, 200) << "the others are white";

  Run(3);
  ASSERT_TRUE(scene().Find(std::string(kPage) + "/ResultPanel")->activeInHierarchy());
  Render();
  Keep("spin-result.png");
  ExpectNoticeDrawn();
}

}  // namespace
