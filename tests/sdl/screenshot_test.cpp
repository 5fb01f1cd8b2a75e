// Headless screenshots of the real scene: the board, the pop-ups and what the feel adds.
#include "tests/sdl/screen_fixture.h"

#include <map>

#include "frontends/sdl/draw_list.h"

namespace {

using sdltest::ScreenTest;

// Puts a copy of the level's cat on bed `bed` (1-based) and opens that bed.
void PlaceCat(engine::Scene& scene, int bed, int level) {
  engine::GameObject* b = scene.Find("Canvas/Board/Beds/Bed" + std::to_string(bed));
  ASSERT_NE(b, nullptr);
  b->SetActive(true);
  while (b->childCount() > 0) scene.Destroy(*b->GetChild(0));
  const engine::GameObject* cat = scene.FindTemplate("Cats/" + std::to_string(level));
  ASSERT_NE(cat, nullptr) << level;
  scene.Instantiate(*cat, b);
}

TEST_F(ScreenTest, TheLoadingScreenShowsItsCatBarAndTextBeforeTheGame) {
  // Before the first frame the sheets have not arrived: only the loading screen is up.
  Render();
  Keep("loading.png");
  const SDL_Rect cat = BoxOf("Loading/Cat/EyesOpen");
  const SDL_Rect background = BoxOf("Loading/Background");
  int inked = 0, dark = 0;
  const SDL_Color paper = Pixel(background.x + 5, background.y + background.h / 2);
  for (int j = cat.y; j < cat.y + cat.h; ++j)
    for (int i = cat.x; i < cat.x + cat.w; ++i) {
      const SDL_Color p = Pixel(i, j);
      inked += std::abs(p.r - paper.r) + std::abs(p.g - paper.g) + std::abs(p.b - paper.b) > 60;
    }
  EXPECT_GT(inked, cat.w * cat.h / 8);  // the loading cat is drawn
  const SDL_Rect text = BoxOf("Loading/Text");
  for (int j = text.y; j < text.y + text.h; ++j)
    for (int i = text.x; i < text.x + text.w; ++i) dark += Brightness(Pixel(i, j)) < 110;
  EXPECT_GT(dark, 40);  // "Connecting..." is written
  // The game's balance label is not drawn yet.
  EXPECT_FALSE(scene().Find("Canvas")->activeInHierarchy());
  Run(0.1);
  Render();
  EXPECT_TRUE(scene().Find("Canvas")->activeInHierarchy());
  EXPECT_FALSE(scene().Find("Loading")->activeInHierarchy());
}

TEST_F(ScreenTest, BoardShowsCatsOfSeveralLevelsOnTheirBedsAndTheBalance) {
  Run(1);
  // The bare beds first, for comparison.
  for (int bed = 1; bed <= 9; ++bed) {
    engine::GameObject* b = scene().Find("Canvas/Board/Beds/Bed" + std::to_string(bed));
    b->SetActive(true);
    while (b->childCount() > 0) scene().Destroy(*b->GetChild(0));
  }
  GameHandler::instance->CheckKennelLayout();         // as opening the beds would
  scene().Find("Canvas/Tutorial")->SetActive(false);  // it covers the bottom row
  Run(0.1);
  Render();
  SDL_Surface* empty = Copy();
  const int levels[] = {1, 7, 13, 26, 33, 40, 45, 50, 52};
  for (int bed = 1; bed <= 9; ++bed) PlaceCat(scene(), bed, levels[bed - 1]);
  Run(1.5);  // past the arrival puffs
  Render();
  Keep("board.png");
  for (int bed = 1; bed <= 9; ++bed) {
    const SDL_Rect cat =
        BoxOf("Canvas/Board/Beds/Bed" + std::to_string(bed) + "/" + std::to_string(levels[bed - 1]));
    // A cat covers a good part of its square.
    EXPECT_GT(Differing(empty, cat.x, cat.y, cat.w, cat.h), cat.w * cat.h / 4) << "bed " << bed;
  }
  // Different levels look different.
  const SDL_Rect a = BoxOf("Canvas/Board/Beds/Bed1/1"), b = BoxOf("Canvas/Board/Beds/Bed2/7");
  int differ = 0;
  for (int j = 0; j < a.h; ++j)
    for (int i = 0; i < a.w; ++i) {
      const SDL_Color p = Pixel(a.x + i, a.y + j), q = Pixel(b.x + i, b.y + j);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++differ;
    }
  EXPECT_GT(differ, a.w * a.h / 20);
  SDL_FreeSurface(empty);

  // The balance label holds dark text on the light top bar.
  const SDL_Rect label = BoxOf("Canvas/TopBar/BalanceText");
  int dark = 0;
  for (int j = label.y; j < label.y + label.h; ++j)
    for (int i = label.x; i < label.x + label.w; ++i) dark += Brightness(Pixel(i, j)) < 110;
  EXPECT_GT(dark, 40);
}

TEST_F(ScreenTest, PopUpOpensOverTheDimmingBackdropAndClosesAgain) {
  Run(1);
  Render();
  const SDL_Color before = Pixel(20, 480);
  auto* settings = scene().Find("Canvas/TopBar/SettingsButton")->GetComponent<engine::Button>();
  ASSERT_TRUE(settings->Press());
  Run(0.05);
  Render();
  const SDL_Rect panel = BoxOf("Canvas/Popups/SettingsPopUp");
  // Early in the opening the panel is still small: its corner is not drawn yet.
  const SDL_Color earlyCorner = Pixel(panel.x + 30, panel.y + 30);
  Run(0.5);
  Render();
  Keep("popup.png");
  const SDL_Color after = Pixel(20, 480);
  EXPECT_LT(Brightness(after), Brightness(before) * 3 / 4) << "the backdrop dims the board";
  const SDL_Color inside = Pixel(panel.x + panel.w / 2, panel.y + panel.h * 3 / 4);
  EXPECT_GT(Brightness(inside), 200) << "the panel is drawn over the backdrop";
  EXPECT_NE(Brightness(earlyCorner), Brightness(Pixel(panel.x + 30, panel.y + 30))) << "the pop-up grows in";

  auto* close = scene().Find("Canvas/Popups/SettingsPopUp/CloseButton")->GetComponent<engine::Button>();
  ASSERT_TRUE(close->Press());
  Run(1.0);
  Render();
  EXPECT_NEAR(Brightness(Pixel(20, 480)), Brightness(before), 8) << "closed: no backdrop left";
}

TEST_F(ScreenTest, AHeldCatHighlightsEveryCatOfItsLevelOnly) {
  Run(0.5);
  PlaceCat(scene(), 3, 1);
  PlaceCat(scene(), 4, 2);
  Run(0.1);
  auto held = [&](const std::string& layer) {
    scene().Find("Canvas/Board/Beds/Bed1/1")->GetComponent<engine::SpriteRenderer>()->sortingLayer = layer;
  };
  held("Drag");
  const auto items = sdl::BuildDrawList(scene(), {});
  std::map<std::string, bool> lit;
  for (const auto& i : items)
    if (i.kind == sdl::ItemKind::Sprite) lit[i.object->Path()] = i.highlight;
  EXPECT_FALSE(lit["Canvas/Board/Beds/Bed1/1"]) << "the held cat itself";
  EXPECT_TRUE(lit["Canvas/Board/Beds/Bed2/1"]);
  EXPECT_TRUE(lit["Canvas/Board/Beds/Bed3/1"]);
  EXPECT_FALSE(lit["Canvas/Board/Beds/Bed4/2"]) << "another level";
  EXPECT_FALSE(lit["Canvas/Board/Beds/Bed1"]) << "a bed";
  // The held cat and its badge are drawn above everything else.
  EXPECT_EQ(items.back().object->Path().rfind("Canvas/Board/Beds/Bed1/1", 0), 0u);
  held("Default");
  for (const auto& i : sdl::BuildDrawList(scene(), {})) EXPECT_FALSE(i.highlight) << i.object->Path();
}

TEST_F(ScreenTest, MissingSpritesDrawAPlaceholderInsteadOfNothing) {
  Run(0.2);
  engine::GameObject* icon = scene().Find("Canvas/TopBar/BalanceIcon");
  icon->GetComponent<engine::Image>()->sprite = "no_such_sprite";
  Render();
  const SDL_Rect box = BoxOf("Canvas/TopBar/BalanceIcon");
  const SDL_Color c = Pixel(box.x + box.w / 2, box.y + box.h / 3);
  EXPECT_NEAR(c.r, c.g, 20) << "a neutral grey";
  EXPECT_NEAR(c.g, c.b, 20);
}

}  // namespace
