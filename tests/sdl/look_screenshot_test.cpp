// Headless screenshots of how the board and its feedback look: full boards, a held cat, the
// sell target, a merge, the message and the video buttons. Each is kept beside the test's
// temp files and checked for what it must show.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/game_handler.h"
#include "frontends/sdl/draw_list.h"
#include "platform/engine/physics2d.h"
#include "tests/sdl/screen_fixture.h"
#include "ui/navigation.h"

namespace {

using sdltest::ScreenTest;

// The board's frame as the background draws it, in screen pixels.
constexpr SDL_Rect kFrame{12, 266, 516, 574};

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

class LookTest : public ScreenTest {
 protected:
  engine::Vec2 ScreenOf(const std::string& path) {
    engine::GameObject* o = scene().Find(path);
    return scene().camera().WorldToScreen(o->GetComponent<engine::Collider2D>()->WorldBounds().center);
  }
  // Picks up the cat on `bed` and holds it at `to` (screen pixels), drawing each frame so the
  // board's effects see every step.
  void Hold(int bed, engine::Vec2 to) {
    const engine::Vec2 from = ScreenOf(CatOn(bed));
    scene().input().TouchDown(from);
    Step();
    for (int i = 1; i <= 10; ++i) {
      scene().input().TouchMove(from + (to - from) * (i / 10.f));
      Step();
    }
  }
  void Step() {
    session_->Step(1.0 / 60);
    Render();
  }
  const sdl::DrawItem* Drawn(const std::string& path, sdl::ItemKind kind) {
    for (const sdl::DrawItem& i : screen_->painter().items())
      if (i.kind == kind && i.object->Path() == path) return &i;
    return nullptr;
  }
  // Labels drawn now, by path.
  std::map<std::string, nlohmann::json> Labels() {
    std::map<std::string, nlohmann::json> out;
    for (const nlohmann::json& l : screen_->Labels(scene())) out[l["path"].get<std::string>()] = l;
    return out;
  }
  int Count(const SDL_Rect& r, bool (*match)(SDL_Color)) {
    int n = 0;
    for (int j = std::max(0, r.y); j < std::min(960, r.y + r.h); ++j)
      for (int i = std::max(0, r.x); i < std::min(540, r.x + r.w); ++i) n += match(Pixel(i, j));
    return n;
  }
  static bool Gold(SDL_Color c) { return c.r > 230 && c.g > 170 && c.g < 225 && c.b < 110; }
};

struct BoardCase {
  int beds;
  int minCatWidth;  // screen pixels
};

TEST_F(LookTest, FullBoardsFitTheirFrameWithLargeCatsAndLegibleBadges) {
  for (const BoardCase c : {BoardCase{6, 88}, BoardCase{15, 88}, BoardCase{25, 88}}) {
    SCOPED_TRACE(c.beds);
    std::vector<int> levels;
    for (int bed = 1; bed <= c.beds; ++bed) levels.push_back((bed * 2 - 1) % 52 + 1);
    FillBoard(c.beds, levels);
    Render();
    Keep("board_" + std::to_string(c.beds) + ".png");
    const std::map<std::string, nlohmann::json> labels = Labels();
    const SDL_Rect powerUps[] = {BoxOf("Canvas/PowerUps/AutoMergeButton"),
                                 BoxOf("Canvas/PowerUps/DoubleMoneyButton")};
    for (int bed = 1; bed <= c.beds; ++bed) {
      const std::string cat = CatOn(bed);
      ASSERT_FALSE(cat.empty()) << bed;
      const SDL_Rect box = BoxOf(cat);
      EXPECT_GE(box.w, c.minCatWidth) << cat << ": a cat reads at arm's length";
      EXPECT_TRUE(Inside(box, kFrame)) << cat << " leaves the board's frame";
      EXPECT_TRUE(Inside(BoxOf(Bed(bed)), kFrame)) << "bed " << bed;
      for (const SDL_Rect& p : powerUps) {
        SDL_Rect both;
        EXPECT_FALSE(SDL_IntersectRect(&box, &p, &both)) << cat << " lies under a power-up button";
      }
      if (bed > 1) {
        // Beds of one row never overlap sideways.
        const SDL_Rect left = BoxOf(Bed(bed - 1)), right = BoxOf(Bed(bed));
        if (left.y == right.y) EXPECT_LE(left.x + left.w, right.x) << "beds " << bed - 1 << " and " << bed;
      }
      const auto badge = labels.find(cat + "/Indicators/Badge");
      ASSERT_NE(badge, labels.end()) << cat;
      EXPECT_GE(badge->second["px"].get<int>(), 14) << cat;
      EXPECT_TRUE(badge->second["fits"].get<bool>()) << cat;
    }
  }
}

TEST_F(LookTest, AHeldCatLiftsOverItsShadowWhileItsMatchesGlowAndPulse) {
  FillBoard(9, {3, 1, 3, 5, 3, 7, 1, 3, 2});
  Render();
  const SDL_Rect rest = BoxOf(CatOn(1));
  const SDL_Rect matchBox = BoxOf(CatOn(3));
  const int goldBefore = Count(matchBox, Gold);
  std::map<std::string, float> widths;
  Hold(1, {150, 650});
  Keep("held.png");
  const sdl::DrawItem* held = Drawn(CatOn(1), sdl::ItemKind::Sprite);
  ASSERT_NE(held, nullptr);
  EXPECT_GT(held->lift, 0) << "the held cat is lifted";
  EXPECT_GT(held->box.w, rest.w * 1.1f) << "and drawn larger";
  for (int bed : {3, 5, 8}) {
    const sdl::DrawItem* match = Drawn(CatOn(bed), sdl::ItemKind::Sprite);
    ASSERT_NE(match, nullptr);
    EXPECT_TRUE(match->highlight) << CatOn(bed);
  }
  for (int bed : {2, 4, 9}) EXPECT_FALSE(Drawn(CatOn(bed), sdl::ItemKind::Sprite)->highlight) << CatOn(bed);
  EXPECT_GT(Count(matchBox, Gold), goldBefore + matchBox.w * matchBox.h / 50)
      << "the glow shows round a match";
  // Over the next frames a match grows and shrinks.
  float smallest = 1e9f, largest = 0;
  for (int i = 0; i < 30; ++i) {
    Step();
    const float w = Drawn(CatOn(3), sdl::ItemKind::Sprite)->box.w;
    smallest = std::min(smallest, w);
    largest = std::max(largest, w);
  }
  EXPECT_GT(largest - smallest, matchBox.w * 0.05f) << "the matches pulse";
  scene().input().TouchUp();
  Step();
}

TEST_F(LookTest, WhileACatIsHeldTheSellZoneShowsATargetWithItsPriceAndASaleShowsTheGain) {
  FillBoard(6, {3, 1, 3, 5, 3, 7});
  const std::string target = "Canvas/SellZone/Target";
  EXPECT_FALSE(scene().Find(target)->activeInHierarchy()) << "no target while nothing is held";
  const SDL_Rect zone = BoxOf("Canvas/SellZone");
  Hold(1, {static_cast<float>(zone.x + zone.w / 2), static_cast<float>(zone.y + zone.h / 2)});
  Keep("sell_target.png");
  ASSERT_TRUE(scene().Find(target)->activeInHierarchy());
  const std::map<std::string, nlohmann::json> labels = Labels();
  ASSERT_TRUE(labels.count(target + "/Label/Caption"));
  EXPECT_EQ(labels.at(target + "/Label/Caption")["text"], "Sell");
  // A level-3 cat costs 1681: it sells for a third.
  EXPECT_EQ(labels.at(target + "/Label/Price")["text"], "+560");
  for (const char* part : {"/Label/Caption", "/Label/Price"}) {
    EXPECT_GE(labels.at(target + part)["px"].get<int>(), 16) << part;
    EXPECT_TRUE(labels.at(target + part)["fits"].get<bool>()) << part;
  }
  // The label stands clear of the held cat, above it in the drawing.
  const SDL_Rect label = BoxOf(target + "/Label");
  EXPECT_TRUE(Inside(label, {0, 0, 540, 960}));
  EXPECT_GT(Count(label, [](SDL_Color c) { return c.r < 110 && c.g < 80 && c.b < 70; }),
            label.w * label.h / 3)
      << "the dark label is drawn over the cat";
  scene().input().TouchUp();
  Step();
  EXPECT_TRUE(CatOn(1).empty()) << "sold";
  EXPECT_FALSE(scene().Find(target)->activeInHierarchy());
  ASSERT_TRUE(scene().Find("Canvas/SellZone/Gained")->activeInHierarchy());
  EXPECT_EQ(scene().Find("Canvas/SellZone/Gained")->GetComponent<engine::Text>()->text, "+560");
  for (int i = 0; i < 12; ++i) Step();
  Keep("sold.png");
}

TEST_F(LookTest, AMergeShowsAShortBurstTheNewCatPoppingInAndItsLevelOutlined) {
  FillBoard(6, {3, 1, 3, 5, 3, 7});
  // The new-cat announcement is for later levels: this one was seen.
  scene().services().store->SetInt("NewCat", 10);
  Render();
  Hold(1, ScreenOf(CatOn(3)));
  scene().input().TouchUp();
  Step();
  ASSERT_EQ(scene().Find(Bed(3))->GetChild(0)->name(), "4");
  Step();
  Step();
  Keep("merge.png");
  const sdl::DrawItem* born = Drawn(CatOn(3), sdl::ItemKind::Sprite);
  ASSERT_NE(born, nullptr);
  const SDL_Rect rest = BoxOf(CatOn(3));
  EXPECT_LT(born->box.w, rest.w * 0.95f) << "the new cat pops in from smaller";
  ASSERT_EQ(screen_->painter().board().merges(), 1);
  // The level rises above the cat: pale gold letters ringed dark.
  const SDL_Rect above{rest.x - 20, rest.y - rest.h / 2, rest.w + 40, rest.h / 2};
  EXPECT_GT(Count(above, [](SDL_Color c) { return c.r > 220 && c.g > 180 && c.b < 120; }), 20)
      << "gold letters";
  EXPECT_GT(Count(above, [](SDL_Color c) { return c.r < 130 && c.g < 80 && c.b < 40; }), 20)
      << "their dark ring";
  // The burst is short: a third of a second later it is gone and the cat stands at its size.
  for (int i = 0; i < 24; ++i) Step();
  Keep("merge_after.png");
  EXPECT_NEAR(Drawn(CatOn(3), sdl::ItemKind::Sprite)->box.w, rest.w, 1.5f);
}

TEST_F(LookTest, TheMessageShowsWholeOnScreenAndLeavesTheBalanceInView) {
  Run(1);
  Navigation::instance->NotificationPopUp("NOT ENOUGH MONEY");
  Run(0.5);
  Render();
  Keep("message.png");
  const SDL_Rect message = BoxOf("Canvas/MessageAnchor/Message");
  EXPECT_TRUE(Inside(message, {0, 0, 540, 960})) << message.x << "," << message.y;
  const SDL_Rect balance = BoxOf("Canvas/TopBar/BalanceText");
  SDL_Rect both;
  EXPECT_FALSE(SDL_IntersectRect(&message, &balance, &both)) << "the balance stays in view";
  const std::map<std::string, nlohmann::json> labels = Labels();
  EXPECT_EQ(labels.at("Canvas/MessageAnchor/Message/Text")["text"], "NOT ENOUGH MONEY");
  EXPECT_TRUE(labels.at("Canvas/MessageAnchor/Message/Text")["fits"].get<bool>());
}

TEST_F(LookTest, EachVideoButtonDrawsItsPlayIconWhenAVideoPlaysAndCentresItsLabelWhenNone) {
  Run(1);
  scene().Find("Canvas/Tutorial")->SetActive(false);  // the first-run tutorial, not looked at here
  // Every button that may ask for a video: it carries a play icon beside its label.
  std::vector<engine::GameObject*> buttons;
  std::vector<engine::GameObject*> open{&scene().root()};
  while (!open.empty()) {
    engine::GameObject* o = open.back();
    open.pop_back();
    if (o->Find("PlayIcon") && o->Find("Label")) buttons.push_back(o);
    for (engine::GameObject* child : o->Children()) open.push_back(child);
  }
  ASSERT_GE(buttons.size(), 4u);
  for (const bool video : {true, false}) {
    scene().services().store->SetFloat("Cash", video ? 700.f : 0.f);
    for (engine::GameObject* b : buttons) {
      SCOPED_TRACE(b->Path() + (video ? " with a video" : " without"));
      // Show the button's pop-up alone, opened.
      engine::GameObject* popup = b;
      for (engine::GameObject* up = b; up && up->parent(); up = up->parent()) {
        up->SetActive(true);
        if (up->parent()->name() == "Popups") popup = up;
      }
      Run(0.6);
      Render();
      Keep((video ? "video_" : "novideo_") + popup->name() + "_" + b->name() + ".png");
      const SDL_Rect icon = BoxOf(b->Find("PlayIcon")->Path());
      EXPECT_EQ(b->Find("PlayIcon")->activeInHierarchy(), video);
      const int white = Count(icon, [](SDL_Color c) { return c.r > 235 && c.g > 235 && c.b > 235; });
      const int red = Count(icon, [](SDL_Color c) { return c.r > 220 && c.g < 130 && c.b < 130; });
      if (video) {
        EXPECT_GT(white, icon.w * icon.h / 50) << "the play triangle";
        EXPECT_GT(red, icon.w * icon.h / 5) << "the screen round it";
      } else {
        EXPECT_NEAR(b->Find("Label")->localPosition.x, 0, 0.01) << "no gap for an icon";
      }
      popup->SetActive(false);
      Run(0.1);
    }
  }
}

// Pixels of a row that stand out from both neighbours while those two agree: a thin line
// across the picture, where two slices of a nine-sliced sprite meet badly.
int Seams(int y, int x0, int x1, const std::function<SDL_Color(int, int)>& pixel) {
  auto differ = [](SDL_Color a, SDL_Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  };
  int seams = 0;
  for (int x = x0 + 1; x < x1 - 1; ++x) {
    const SDL_Color l = pixel(x - 1, y), m = pixel(x, y), r = pixel(x + 1, y);
    if (differ(l, r) < 12 && differ(l, m) > 30 && differ(r, m) > 30) ++seams;
  }
  return seams;
}

TEST_F(LookTest, WideButtonsPanelsAndTheLoadingBarShowNoSeamsWhileTheyGrowIn) {
  auto pixel = [this](int x, int y) { return Pixel(x, y); };
  Render();
  const SDL_Rect bar = BoxOf("Loading/Progress");
  EXPECT_EQ(Seams(bar.y + bar.h / 2, bar.x + 20, bar.x + bar.w - 20, pixel), 0) << "the loading bar";
  Run(1);
  scene().Find("Canvas/Tutorial")->SetActive(false);
  // The beds behind the fading panel would show through as edges of their own.
  scene().Find("Canvas/Board")->SetActive(false);
  ASSERT_TRUE(scene().Find("Canvas/BottomBar/NewBedButton")->GetComponent<engine::Button>()->Press());
  // Through the opening, frame by frame: the panel and its wide button at many sizes.
  for (int frame = 0; frame < 16; ++frame) {
    Run(1.0 / 60);
    Render();
    if (frame == 6) Keep("opening.png");
    // Rows below the label and through the panel's empty middle, measured as drawn now.
    const sdl::DrawItem* drawn = Drawn("Canvas/Popups/KennelPopUp/WatchButton", sdl::ItemKind::Image);
    const sdl::DrawItem* card = Drawn("Canvas/Popups/KennelPopUp", sdl::ItemKind::Image);
    if (!drawn || !card) continue;
    const auto y = [](const sdl::Box& b, float at) { return static_cast<int>(b.y + b.h * at); };
    EXPECT_EQ(Seams(y(drawn->box, 0.8f), static_cast<int>(drawn->box.x) + 8,
                    static_cast<int>(drawn->box.x + drawn->box.w) - 8, pixel),
              0)
        << "the button, frame " << frame;
    EXPECT_EQ(Seams(y(card->box, 0.62f), static_cast<int>(card->box.x) + 8,
                    static_cast<int>(card->box.x + card->box.w) - 8, pixel),
              0)
        << "the panel, frame " << frame;
  }
}

TEST_F(LookTest, TheLoadingCatBlinksWithClosedEyesNotADarkerCat) {
  scene().Find("Loading/Cat/EyesOpen")->SetActive(true);
  scene().Find("Loading/Cat/EyesClosed")->SetActive(false);
  Render();
  SDL_Surface* open = Copy();
  scene().Find("Loading/Cat/EyesOpen")->SetActive(false);
  scene().Find("Loading/Cat/EyesClosed")->SetActive(true);
  Render();
  Keep("loading_blink.png");
  const SDL_Rect cat = BoxOf("Loading/Cat/EyesOpen");
  // Only the eyes change: a band across the face, nothing of the body below it.
  const SDL_Rect eyes{cat.x, cat.y + cat.h * 30 / 100, cat.w, cat.h * 22 / 100};
  const SDL_Rect body{cat.x, cat.y + cat.h * 62 / 100, cat.w, cat.h * 38 / 100};
  EXPECT_GT(Differing(open, eyes.x, eyes.y, eyes.w, eyes.h), eyes.w * eyes.h / 60);
  EXPECT_LT(Differing(open, body.x, body.y, body.w, body.h), body.w * body.h / 200);
  SDL_FreeSurface(open);
}

}  // namespace
