#include <gtest/gtest.h>

#include "tests/board/board_fixture.h"

namespace board_testing {
namespace {

using Board = std::vector<std::string>;

// Where a drag from bed 0's cat ends.
enum class Aim { BedBesideCat, CatOnBed, SellZone, Stray, Nowhere };

struct DropCase {
  const char* what;
  Board before;
  std::size_t target;  // the bed aimed at (for BedBesideCat and CatOnBed)
  Aim aim;
  Board after;
  core::Amount paid = 0;
  bool popUpOpen = false;
  bool sameFrame = false;
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.what; }

engine::Vec2 AimPoint(Aim aim, std::size_t target) {
  switch (aim) {
    case Aim::BedBesideCat:
      return BedPosition(target) + engine::Vec2{65, 0};
    case Aim::CatOnBed:
      return BedPosition(target);
    case Aim::SellZone:
      return kSellZone;
    case Aim::Stray:
      return kStray;
    case Aim::Nowhere:
      return kNowhere;
  }
  return {};
}

class DropTest : public BoardTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, OutcomeAndCatsSettledOnTheirBeds) {
  const DropCase& c = GetParam();
  Load({.beds = 3, .openBeds = 3, .placed = c.before});
  navigation().uiEnabled = c.popUpOpen;
  const engine::GameObject* stray = scene->Find("Canvas/Stray");

  Drag(BedPosition(0), AimPoint(c.aim, c.target), c.sameFrame);
  Play(0.3);  // past every slide and the sale's shrink

  EXPECT_EQ(Names(), c.after);
  EXPECT_EQ(game().totalCurrency, c.paid);
  EXPECT_EQ(scene->Find("Canvas/SellZone")->childCount(), 0u);
  EXPECT_EQ(stray->parent(), scene->Find("Canvas")) << "the stray object must stay where it is";
  EXPECT_FALSE(DragObject::enableDrag);
  for (std::size_t i = 0; i < 3; ++i) {
    engine::GameObject* cat = catOn(i);
    if (!cat) continue;
    SCOPED_TRACE("bed " + std::to_string(i + 1));
    EXPECT_NEAR(cat->localPosition.x, 0, 1e-3);
    EXPECT_NEAR(cat->localPosition.y, 0, 1e-3);
    EXPECT_TRUE(cat->GetComponent<engine::Collider2D>()->enabled);
    for (auto* sprite : cat->GetComponentsInChildren<engine::SpriteRenderer>(true))
      EXPECT_EQ(sprite->sortingLayer, "Default");
    for (auto* canvas : cat->GetComponentsInChildren<engine::Canvas>(true))
      EXPECT_EQ(canvas->sortingLayer, "Default");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropTest,
    ::testing::Values(
        DropCase{"empty bed: moves", {"1", "", "2"}, 1, Aim::BedBesideCat, {"", "1", "2"}},
        DropCase{"other level, on its bed: swap", {"1", "2", ""}, 1, Aim::BedBesideCat, {"2", "1", ""}},
        DropCase{"other level, on the cat: swap", {"1", "2", ""}, 1, Aim::CatOnBed, {"2", "1", ""}},
        DropCase{"same level, on its bed: merge", {"1", "1", "2"}, 1, Aim::BedBesideCat, {"", "2", "2"}},
        DropCase{"same level, on the cat: merge", {"1", "1", "2"}, 1, Aim::CatOnBed, {"", "2", "2"}},
        DropCase{"top pair, on its bed: back", {"52", "52", ""}, 1, Aim::BedBesideCat, {"52", "52", ""}},
        DropCase{"top pair, on the cat: back", {"52", "52", ""}, 1, Aim::CatOnBed, {"52", "52", ""}},
        DropCase{"sell zone: a third of 100", {"1", "2", ""}, 0, Aim::SellZone, {"", "2", ""}, 33},
        DropCase{"nothing under it: back", {"1", "2", ""}, 0, Aim::Nowhere, {"1", "2", ""}},
        DropCase{"own bed: back", {"1", "2", ""}, 0, Aim::BedBesideCat, {"1", "2", ""}},
        // The stray object is neither a bed, the sell zone nor a cat: trading places with it
        // would pull the cat off the grid.
        DropCase{"an object that is not a cat: back", {"1", "2", ""}, 0, Aim::Stray, {"1", "2", ""}},
        DropCase{"pop-up open: not picked up", {"1", "", ""}, 1, Aim::BedBesideCat, {"1", "", ""}, 0, true},
        // The release uses what is under the cat then, not what was there a frame ago.
        DropCase{"let go in the frame it arrived",
                 {"1", "", ""},
                 2,
                 Aim::BedBesideCat,
                 {"", "", "1"},
                 0,
                 false,
                 true}),
    [](const ::testing::TestParamInfo<DropCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

// A scene torn down while a cat is held (the driver's reload does so, running no hooks) must
// not leave the next scene believing the drag goes on.
TEST_F(BoardTest, ASceneEndedMidDragLeavesTheNextOneFreeToPickUpACat) {
  Load({.beds = 3, .openBeds = 3, .placed = {"1", "", ""}});
  scene->input().TouchDown(Screen(BedPosition(0)));
  Frames(1);
  ASSERT_TRUE(DragObject::enableDrag);
  Load({.beds = 3, .openBeds = 3, .placed = {"1", "", ""}});
  EXPECT_FALSE(DragObject::enableDrag);
  Drag(BedPosition(0), BesideCat(2));
  Play(0.3);
  EXPECT_EQ(Names(), (Board{"", "", "1"}));
}

TEST_F(BoardTest, SwapSlidesBothCatsToTheirNewBedsInATenthOfASecond) {
  Load({.beds = 3, .placed = {"1", "2"}});
  engine::GameObject* dragged = catOn(0);
  engine::GameObject* other = catOn(1);
  Drag(BedPosition(0), BesideCat(1));
  ASSERT_EQ(dragged->parent(), &bed(1));
  ASSERT_EQ(other->parent(), &bed(0));
  // Both slide from where they were: the dropped cat from the drop point, the other from its old bed.
  EXPECT_GT(dragged->WorldPosition().x, BedPosition(1).x + 5);
  EXPECT_GT(other->WorldPosition().x, BedPosition(0).x + 5);
  EXPECT_FALSE(other->GetComponent<engine::Collider2D>()->enabled);

  Play(0.05);
  EXPECT_GT(std::abs(other->localPosition.x), 1) << "still sliding";
  Play(0.07);
  for (engine::GameObject* cat : {dragged, other}) {
    EXPECT_NEAR(cat->localPosition.x, 0, 1e-3);
    EXPECT_NEAR(cat->localPosition.y, 0, 1e-3);
    EXPECT_TRUE(cat->GetComponent<engine::Collider2D>()->enabled);
  }
}

TEST_F(BoardTest, HeldCatIsOnTheDragLayerAndFollowsTheTouch) {
  Load({.beds = 3, .placed = {"1"}});
  engine::GameObject* cat = catOn(0);
  scene->input().TouchDown(Screen(BedPosition(0) + engine::Vec2{10, 10}));
  Frames(1);
  scene->input().TouchMove(Screen({110, -90}));
  Frames(1);
  // The grab offset is kept: the cat moves with the touch, not onto it.
  EXPECT_NEAR(cat->WorldPosition().x, 100, 1e-2);
  EXPECT_NEAR(cat->WorldPosition().y, -100, 1e-2);
  EXPECT_FALSE(cat->GetComponent<engine::Collider2D>()->enabled);
  for (auto* sprite : cat->GetComponentsInChildren<engine::SpriteRenderer>(true))
    EXPECT_EQ(sprite->sortingLayer, "Drag");
  for (auto* canvas : cat->GetComponentsInChildren<engine::Canvas>(true))
    EXPECT_EQ(canvas->sortingLayer, "Drag");
  scene->input().TouchUp();
  Play(0.2);
  EXPECT_EQ(Names(), (Board{"1", "", ""}));
}

TEST_F(BoardTest, ASecondTouchStartDuringADragIsIgnored) {
  Load({.beds = 3, .placed = {"1", "2"}});
  engine::GameObject* first = catOn(0);
  engine::GameObject* second = catOn(1);
  scene->input().TouchDown(Screen(BedPosition(0)));
  Frames(1);
  ASSERT_EQ(DragObject::dragged, first->GetComponent<DragObject>());
  // A second finger: the engine feeds one touch, so deliver the start to the other cat directly.
  second->GetComponent<DragObject>()->OnTouchDown({Screen(BedPosition(1)), BedPosition(1)});
  EXPECT_EQ(DragObject::dragged, first->GetComponent<DragObject>());
  EXPECT_TRUE(second->GetComponent<engine::Collider2D>()->enabled);

  scene->input().TouchMove(Screen(BesideCat(2)));
  Frames(1);
  scene->input().TouchUp();
  Play(0.2);
  EXPECT_EQ(Names(), (Board{"", "2", "1"}));
  EXPECT_TRUE(second->GetComponent<engine::Collider2D>()->enabled);
}

TEST_F(BoardTest, SellingPaysAThirdOfThePriceRoundedDownThenShrinksAway) {
  struct Case {
    const char* level;
    core::Amount paid;
  } cases[] = {{"1", 33}, {"2", 0}};  // prices 100 and 2
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    store = {};  // a new installation: every change is saved at once, so nothing may carry over
    Load({.beds = 3, .placed = {c.level}});
    engine::GameObject* cat = catOn(0);
    Drag(BedPosition(0), kSellZone);
    EXPECT_EQ(game().totalCurrency, c.paid);
    engine::GameObject& zone = *scene->Find("Canvas/SellZone");
    ASSERT_EQ(cat->parent(), &zone);
    Play(0.1);
    EXPECT_GT(cat->localScale.x, 0);
    EXPECT_LT(cat->localScale.x, 60) << "shrinking";
    Play(0.15);
    EXPECT_EQ(zone.childCount(), 0u);
    EXPECT_EQ(Names(), (Board{"", "", ""}));
  }
}

}  // namespace
}  // namespace board_testing
