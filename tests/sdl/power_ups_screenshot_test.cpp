// The power-ups drawn headless: the countdowns of a crazy mode side by side with the gift's,
// and the balloon drawn where a touch finds it while it crosses the board.
#include <algorithm>

#include "board/spawner.h"
#include "core/game_handler.h"
#include "tests/sdl/screen_fixture.h"

namespace {

using sdltest::ScreenTest;

// Runs the game for set times, then compares what the scene says is showing with the boxes and
// pixels really drawn. The countdown test collects screen boxes and checks them against the window
// and each other. The balloon test draws the same moment with and without the balloon, so the
// pixels that differ are the balloon's own.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
  // Strict comparisons let boxes that only share an edge pass as separate.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(ScreenTest, TheCountdownsOfACrazyModeAndTheGiftsShowSideBySideOnScreen) {
  Run(0.5);
  GameHandler::instance->CrazyMode();
  Run(1.2);
  Render();
  Keep("power-ups.png");
  const char* shown[] = {"Canvas/PowerUps/AutoMergeCountdown", "Canvas/PowerUps/DoubleMoneyCountdown",
                         "Canvas/PowerUps/BalloonCountdown", "Canvas/PowerUps/Gift/Countdown",
                         "Canvas/PowerUps/Gift/Preview"};
  std::vector<SDL_Rect> boxes;
  for (const char* path : shown) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(scene().Find(path)->activeInHierarchy());
    const SDL_Rect box = BoxOf(path);
    EXPECT_GE(box.x, 0);
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.x + box.w, 540);
    EXPECT_LE(box.y + box.h, 960);
    // Compares with earlier boxes only, so a pair is tested once and a box never meets itself.
    for (const SDL_Rect& other : boxes) EXPECT_FALSE(Overlap(box, other));
    boxes.push_back(box);
  }
  // Tied to the 1.2 seconds run above; change them together.
  EXPECT_EQ(scene().Find("Canvas/PowerUps/BalloonCountdown")->GetComponent<engine::Text>()->text, "02 : 58");
}

TEST_F(ScreenTest, TheBalloonIsDrawnInsideItsColliderAsItCrossesTheBoard) {
  Run(0.5);
  GameHandler::instance->balloonSpawnInterval = 0;  // due at the clock's next tick
  Run(1.1);
  engine::GameObject* balloon = scene().Find("Canvas/Board/Balloon");
  ASSERT_TRUE(balloon->activeSelf());
  Run(3.5);  // well inside the screen
  Render();
  Keep("balloon.png");
  std::vector<int> left;
  for (int shot = 0; shot < 2; ++shot) {
    SCOPED_TRACE(shot);
    Render();
    // Copied now because the next Render draws over this frame.
    SDL_Surface* with = Copy();
    SDL_Rect box = BoxOf("Canvas/Board/Balloon");
    box.x = std::max(box.x, 0);
    // Keeps the compared area within the 540-pixel width: x = 500 with w = 80 is cut to 40.
    box.w = std::min(box.w, 540 - box.x);
    balloon->SetActive(false);
    Render();
    EXPECT_GT(Differing(with, box.x, box.y, box.w, box.h), box.w * box.h / 4)
        << "drawn where a touch finds it";
    SDL_FreeSurface(with);
    // Shown again before time runs on, so the second shot finds it further along.
    balloon->SetActive(true);
    left.push_back(box.x);
    Run(2);
  }
  EXPECT_LT(left[1], left[0] - 60) << "it flies from right to left";
}

}  // namespace
