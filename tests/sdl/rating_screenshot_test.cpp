// The rating window's panels and every tutorial page drawn headless: wholly on screen, with
// nothing but their own parts drawn over them; the window dims the board, and the tutorial
// leaves the bars' buttons uncovered.
#include <functional>

#include "frontends/sdl/draw_list.h"
#include "services/rate_game.h"
#include "tests/sdl/screen_fixture.h"
#include "ui/navigation.h"
#include "ui/tutorial.h"

namespace {

using sdltest::ScreenTest;

// One parameterised test runs a table of cases, each naming a card to check and a function that
// reaches it by pressing the scene's own buttons. Store keys that steer which dialog comes up are
// written before the first step, because the start reads them. The test then samples a board pixel
// with the window hidden, plays the case's presses, renders, and walks the draw list, whose order
// is the paint order. The window flag selects the last checks: a dimmed board that takes no
// touches, or free controls and a playable board.
constexpr const char* kWindow = "Canvas/Popups/RateWindow";

struct ShellCase {
  const char* name;  // the kept picture
  const char* card;  // the object drawn, under Canvas
  bool window;       // the rating window asks (else the first-run tutorial shows)
  std::function<void(engine::Scene&)> show;
};

// ASSERT_TRUE returns from this helper only, so after a failed press the caller still goes on to
// its next one.
void Press(engine::Scene& scene, const std::string& path) {
  ASSERT_TRUE(scene.Find(path)->GetComponent<engine::Button>()->Press()) << path;
}

// Each press uses the button of the page then showing, so the names must stay in page order. At
// most 3 presses fit the array, and 0 leaves the first page up.
void NextPages(engine::Scene& scene, int presses) {
  const char* pages[] = {"Buy", "Merge", "Sell"};
  for (int k = 0; k < presses; ++k) Press(scene, std::string("Canvas/Tutorial/") + pages[k] + "/NextButton");
}

const ShellCase kCases[] = {
    {"rating-stars", "Popups/RateWindow/MainPanel/Card", true,
     [](engine::Scene& s) { Press(s, std::string(kWindow) + "/MainPanel/Card/Stars/Star4"); }},
    {"rating-store", "Popups/RateWindow/MarketPanel/Card", true,
     [](engine::Scene& s) {
       // The star only marks a rating and AcceptButton acts on it: five stars are expected to lead
       // to MarketPanel, two to FeedbackPopUp.
       Press(s, std::string(kWindow) + "/MainPanel/Card/Stars/Star5");
       Press(s, std::string(kWindow) + "/MainPanel/Card/AcceptButton");
     }},
    {"rating-feedback", "Popups/RateWindow/FeedbackPopUp/Card", true,
     [](engine::Scene& s) {
       Press(s, std::string(kWindow) + "/MainPanel/Card/Stars/Star2");
       Press(s, std::string(kWindow) + "/MainPanel/Card/AcceptButton");
       auto* mail =
           s.Find(std::string(kWindow) + "/FeedbackPopUp/Card/UserMail")->GetComponent<engine::InputField>();
       mail->SetText("Mèo Lười <kitty@example.org>");
     }},
    {"tutorial-buy", "Tutorial", false, [](engine::Scene& s) { NextPages(s, 0); }},
    {"tutorial-merge", "Tutorial", false, [](engine::Scene& s) { NextPages(s, 1); }},
    {"tutorial-sell", "Tutorial", false, [](engine::Scene& s) { NextPages(s, 2); }},
    {"tutorial-panels", "Tutorial", false, [](engine::Scene& s) { NextPages(s, 3); }},
};

// ScreenTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ShellScreenshot : public ScreenTest, public ::testing::WithParamInterface<ShellCase> {};

// Touching edges do not count: a box with x 0 and w 100 does not overlap one that starts at x 100.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && a.x + a.w > b.x && a.y < b.y + b.h && a.y + a.h > b.y;
}

TEST_P(ShellScreenshot, IsWhollyOnScreenAndOnlyItsOwnPartsAreDrawnOverIt) {
  const ShellCase& c = GetParam();
  // Before the first frame: the starts that follow are the window's third, or the first ever.
  if (c.window) {
    session_->store().SetInt("gameOpenCounter", 2);
    session_->store().SetInt("Tutorial Watched", 1);
  }
  Run(0.2);
  // The board as it looks without the window.
  engine::GameObject* window = scene().Find(kWindow);
  window->SetActive(false);
  Render();
  // Taken at the left edge, halfway down; the dimming check below must read this same pixel.
  const SDL_Color board = Pixel(20, 480);
  window->SetActive(true);
  c.show(scene());
  Run(0.3);
  Render();
  Keep(std::string(c.name) + ".png");

  const std::string path = std::string("Canvas/") + c.card;
  engine::GameObject* card = scene().Find(path);
  ASSERT_TRUE(card && card->activeInHierarchy()) << path;
  const SDL_Rect box = BoxOf(path);
  EXPECT_GE(box.x, 0);
  EXPECT_GE(box.y, 0);
  EXPECT_LE(box.x + box.w, 540);
  EXPECT_LE(box.y + box.h, 960);

  const auto items = sdl::BuildDrawList(scene(), {});
  // Turns true at the card's own item, so it both separates what is painted later from what lies
  // beneath and proves the card was drawn.
  bool after = false;
  for (const sdl::DrawItem& item : items) {
    if (item.object == card) {
      after = true;
      continue;
    }
    if (!after || item.alpha < 0.01f) continue;
    // Cutting to whole pixels matches what BoxOf does, so both boxes are compared on the same
    // grid.
    const SDL_Rect b{static_cast<int>(item.box.x), static_cast<int>(item.box.y), static_cast<int>(item.box.w),
                     static_cast<int>(item.box.h)};
    if (Overlap(b, box))
      EXPECT_TRUE(item.object->IsDescendantOf(card)) << item.object->Path() << " covers " << path;
  }
  EXPECT_TRUE(after) << path << " is not drawn";

  if (c.window) {
    // A board brightness of 200 must fall below 150 to pass.
    EXPECT_LT(Brightness(Pixel(20, 480)), Brightness(board) * 3 / 4) << "the window dims the board";
    EXPECT_TRUE(Navigation::instance->uiEnabled) << "touches on cats wait while it is shown";
  } else {
    // The player can try each step while reading: the bars' controls stay uncovered.
    for (const char* control :
         {"Canvas/BottomBar/ShopButton", "Canvas/BottomBar/NewBedButton", "Canvas/BottomBar/QuickBuy",
          "Canvas/SellZone", "Canvas/TopBar/SettingsButton", "Canvas/Board/Beds/Bed1",
          "Canvas/Board/Beds/Bed6"})
      EXPECT_FALSE(Overlap(BoxOf(control), box)) << control << " is under the tutorial";
    EXPECT_FALSE(Navigation::instance->uiEnabled) << "the board can be played under the tutorial";
    EXPECT_EQ(scene().Find("Canvas/Tutorial/PlayerNumber")->GetComponent<engine::Text>()->text.size(), 8u);
  }
}

INSTANTIATE_TEST_SUITE_P(All, ShellScreenshot, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ShellCase>& info) {
                           // Test names may hold only letters, digits and underscores, so
                           // "rating-stars" runs as rating_stars while its picture keeps the dash.
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

}  // namespace
