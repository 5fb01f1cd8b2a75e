// Headless screenshots of what keeps a busy board readable and a player informed: income
// floaters above their own cats, one sign for double income, a small board centred in its
// frame. Each is kept beside the test's temp files and checked for what it must show.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/game_handler.h"
#include "frontends/sdl/draw_list.h"
#include "tests/sdl/screen_fixture.h"

namespace {

using sdltest::ScreenTest;

// The board's frame as the background draws it, in screen pixels.
constexpr SDL_Rect kFrame{12, 266, 516, 574};

bool Overlap(const sdl::Box& a, const sdl::Box& b) { return !a.Intersect(b).Empty(); }

class FeelTest : public ScreenTest {
 protected:
  // Where the drawn cat on `bed` shows its face: the middle of its head, below the ears.
  sdl::Box FaceOf(int bed) {
    const std::string cat = CatOn(bed);
    for (const sdl::DrawItem& i : screen_->painter().items())
      if (i.kind == sdl::ItemKind::Sprite && i.object->Path() == cat)
        return {i.box.x + i.box.w * 0.2f, i.box.y + i.box.h * 0.25f, i.box.w * 0.6f, i.box.h * 0.45f};
    ADD_FAILURE() << "no cat drawn on bed " << bed;
    return {};
  }
  // The income floaters drawn now (visible at all), by the bed of their cat.
  std::map<int, sdl::Box> Floaters(int beds) {
    std::map<int, sdl::Box> out;
    for (int bed = 1; bed <= beds; ++bed) {
      const std::string cat = CatOn(bed);
      for (const sdl::DrawItem& i : screen_->painter().items())
        if (i.kind == sdl::ItemKind::Text && i.alpha > 0.05f &&
            (i.object->Path() == cat + "/Indicators/Floating" ||
             i.object->Path() == cat + "/Indicators/FloatingDouble"))
          out[bed] = i.box;
    }
    return out;
  }
  std::vector<int> Levels(int beds) {
    std::vector<int> levels;
    for (int bed = 1; bed <= beds; ++bed) levels.push_back((bed * 2 - 1) % 52 + 1);
    return levels;
  }
};

TEST_F(FeelTest, AtTwentyFiveBedsEachFloaterStaysAboveItsOwnCatAndNeighboursTakeTurns) {
  FillBoard(25, Levels(25));
  std::map<int, int> seen, run, longest;  // frames with a floater per bed: all, in a row, longest row
  std::map<double, int> risingAtOnce;
  bool kept = false;
  for (int frame = 0; frame < 75; ++frame) {  // over a whole second of ticks
    Run(1.0 / 60);
    Render();
    const auto floaters = Floaters(25);
    if (!kept && floaters.size() >= 5) {
      Keep("feel_floaters_25.png");
      kept = true;
    }
    for (int bed = 1; bed <= 25; ++bed) {
      run[bed] = floaters.count(bed) ? run[bed] + 1 : 0;
      longest[bed] = std::max(longest[bed], run[bed]);
    }
    for (const auto& [bed, box] : floaters) {
      ++seen[bed];
      for (int other = 1; other <= 25; ++other)
        if (other != bed)
          EXPECT_FALSE(Overlap(box, FaceOf(other)))
              << "bed " << bed << "'s floater on the face of bed " << other;
      // Its neighbours to the side and below are not rising with it.
      for (int next : {bed + 1, bed + 5})
        if (next <= 25 && (bed % 5 != 0 || next == bed + 5) && floaters.count(next))
          EXPECT_FALSE(Overlap(box, floaters.at(next))) << "beds " << bed << " and " << next;
    }
  }
  EXPECT_TRUE(kept);
  for (int bed = 1; bed <= 25; ++bed) EXPECT_GT(seen[bed], 0) << "bed " << bed << " shows its income";
  for (const auto& [bed, frames] : longest)
    EXPECT_LE(frames, 40) << "bed " << bed << ": a floater is gone well within its second";
}

TEST_F(FeelTest, DoubleIncomeIsOneBannerWithItsCountdownNotASignOnEveryCat) {
  FillBoard(25, Levels(25));
  GameHandler::instance->StartDoubleMoney();
  Run(1.3);
  Render();
  Keep("feel_double_income.png");
  engine::GameObject* banner = scene().Find("Canvas/Board/DoubleIncomeBanner");
  ASSERT_TRUE(banner && banner->activeInHierarchy());
  const SDL_Rect box = BoxOf("Canvas/Board/DoubleIncomeBanner");
  EXPECT_GE(box.x, 0);
  EXPECT_LE(box.x + box.w, 540);
  const auto* countdown =
      scene().Find("Canvas/Board/DoubleIncomeBanner/Countdown")->GetComponent<engine::Text>();
  EXPECT_EQ(countdown->text, GameHandler::CountdownText(GameHandler::instance->doubleMoneyTimer));
  EXPECT_NE(countdown->text, "03 : 00") << "it counts down";
  for (const sdl::DrawItem& i : screen_->painter().items())
    if (i.kind == sdl::ItemKind::Text && i.object->Path().find("/Indicators/") != std::string::npos)
      EXPECT_NE(i.object->GetComponent<engine::Text>()->text, "x2") << i.object->Path();
  // A doubled floater says what the cat really earns now.
  const auto* doubled = scene().Find(CatOn(1) + "/Indicators/FloatingDouble")->GetComponent<engine::Text>();
  EXPECT_EQ(doubled->text, "+26");
}

TEST_F(FeelTest, AFewBedsSitInTheMiddleOfTheFrameInCentredRows) {
  for (int beds : {6, 9, 12, 15, 20, 25}) {
    SCOPED_TRACE(beds);
    FillBoard(beds, Levels(beds));
    Render();
    Keep("feel_grid_" + std::to_string(beds) + ".png");
    SDL_Rect block = BoxOf(Bed(1));
    std::map<int, std::pair<int, int>> rows;  // y -> leftmost, rightmost edge
    for (int bed = 1; bed <= beds; ++bed) {
      const SDL_Rect b = BoxOf(Bed(bed)), cat = BoxOf(CatOn(bed));
      SDL_UnionRect(&block, &cat, &block);
      auto [it, fresh] = rows.try_emplace(b.y, b.x, b.x + b.w);
      it->second.first = std::min(it->second.first, b.x);
      it->second.second = std::max(it->second.second, b.x + b.w);
    }
    const int frameMiddle = kFrame.y + kFrame.h / 2, blockMiddle = block.y + block.h / 2;
    EXPECT_NEAR(blockMiddle, frameMiddle, 24) << "the cats sit in the middle of the frame";
    EXPECT_GE(block.y, kFrame.y);
    EXPECT_LE(block.y + block.h, kFrame.y + kFrame.h);
    if (beds <= 12) EXPECT_GE(block.h, kFrame.h / 2) << "a few beds spread over the frame";
    for (const auto& [y, edges] : rows)
      EXPECT_NEAR((edges.first + edges.second) / 2, kFrame.x + kFrame.w / 2, 12)
          << "row at " << y << " is centred";
  }
}

}  // namespace
