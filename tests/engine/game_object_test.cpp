/*
 * Checks the object tree: path lookup, child order, reparenting, world coordinates and component
 * queries. The tests build small hierarchies with Make and read results straight after each
 * change, as none of this waits for a frame. Positions are local to the parent, so much of the
 * arithmetic below is about converting between local and world space.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/widgets.h"
#include "tests/engine/test_support.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

using GameObjectTest = SceneTest;

std::vector<std::string> Names(const GameObject& parent) {
  std::vector<std::string> out;
  for (GameObject* c : parent.Children()) out.push_back(c->name());
  return out;
}

TEST_F(GameObjectTest, Find_FollowsSlashPaths_AndPathIsItsInverse) {
  GameObject& board = Make("Board");
  GameObject& row = Make("Row", &board);
  GameObject& cell = Make("Cell", &row);
  cell.SetTag("Slot");

  EXPECT_EQ(scene.Find("Board/Row/Cell"), &cell);
  EXPECT_EQ(board.Find("Row/Cell"), &cell);
  EXPECT_EQ(scene.Find("Board/Missing/Cell"), nullptr);
  // An empty path finds nothing rather than the root.
  EXPECT_EQ(scene.Find(""), nullptr);
  EXPECT_EQ(cell.Path(), "Board/Row/Cell");
  EXPECT_EQ(scene.Find(cell.Path()), &cell);
  EXPECT_TRUE(cell.CompareTag("Slot"));
  EXPECT_FALSE(row.CompareTag("Slot"));
}

TEST_F(GameObjectTest, Children_KeepTheirOrder_AndSiblingIndexMovesThem) {
  GameObject& p = Make("P");
  GameObject& a = Make("A", &p);
  Make("B", &p);
  GameObject& c = Make("C", &p);
  EXPECT_THAT(Names(p), ElementsAre("A", "B", "C"));

  // The index counts positions after the child has been taken out: with A removed, B and C remain,
  // and 2 puts A behind them.
  a.SetSiblingIndex(2);
  EXPECT_THAT(Names(p), ElementsAre("B", "C", "A"));
  c.SetSiblingIndex(0);
  EXPECT_THAT(Names(p), ElementsAre("C", "B", "A"));
  // An index past the end means the last place.
  a.SetSiblingIndex(99);
  EXPECT_THAT(Names(p), ElementsAre("C", "B", "A"));
  EXPECT_EQ(c.SiblingIndex(), 0u);
  EXPECT_EQ(p.GetChild(2), &a);
  EXPECT_EQ(p.GetChild(3), nullptr);
}

TEST_F(GameObjectTest, SetParent_RefusesCycles_AndAppendsToNewParent) {
  GameObject& a = Make("A");
  GameObject& b = Make("B", &a);
  GameObject& other = Make("Other");
  Make("Existing", &other);

  a.SetParent(&b);  // would make a cycle
  // The refused call leaves both links as they were.
  EXPECT_EQ(a.parent(), &scene.root());
  EXPECT_EQ(b.parent(), &a);

  b.SetParent(&other);
  EXPECT_THAT(Names(other), ElementsAre("Existing", "B"));
  EXPECT_EQ(a.childCount(), 0u);
}

TEST_F(GameObjectTest, WorldPosition_AppliesParentScaleAndAnchor) {
  GameObject& p = Make("P");
  p.localPosition = {100, 50, 0};
  p.localScale = {2, 2, 1};
  // Half of this size, (100, 50), is the offset of the top-right anchor. It happens to equal the
  // parent's position, so the formula below shows the same pair twice for different reasons.
  p.size = {200, 100};
  GameObject& c = Make("C", &p);
  c.anchor = {1, 1};  // the parent's top-right corner
  c.localPosition = {10, -5, 0};

  // (100, 50) + 2 * ((10, -5) + (100, 50))
  EXPECT_EQ(c.WorldPosition(), (Vec3{320, 140, 0}));
  c.size = {20, 10};
  Rect r = c.WorldRect();
  EXPECT_EQ(r.center, (Vec2{320, 140}));
  // The parent's scale of 2 applies to the child's size as well.
  EXPECT_EQ(r.size, (Vec2{40, 20}));
}

TEST_F(GameObjectTest, SetParent_KeepsWorldPositionUnlessAskedNotTo) {
  GameObject& from = Make("From");
  from.localPosition = {10, 10, 0};
  GameObject& to = Make("To");
  to.localPosition = {-40, 20, 0};
  to.localScale = {2, 2, 1};
  GameObject& item = Make("Item", &from);
  item.localPosition = {5, 0, 0};

  item.SetParent(&to);
  EXPECT_EQ(item.WorldPosition(), (Vec3{15, 10, 0}));
  // The item sits at (15, 10) in the world. Relative to the new parent that is (15 + 40) / 2 =
  // 27.5 and (10 - 20) / 2 = -5.
  EXPECT_EQ(item.localPosition, (Vec3{27.5f, -5, 0}));

  // The local numbers are kept, so the item jumps in the world, from (15, 10) to (37.5, 5).
  item.SetParent(&from, /*worldPositionStays=*/false);
  EXPECT_EQ(item.localPosition, (Vec3{27.5f, -5, 0}));
}

TEST_F(GameObjectTest, GetComponentsInChildren_SkipsInactiveSubtreesUnlessAsked) {
  GameObject& p = Make("P");
  p.AddComponent<Text>();
  GameObject& hidden = Make("Hidden", &p);
  hidden.AddComponent<Text>();
  // Active itself, but skipped because its parent is hidden.
  Make("HiddenChild", &hidden).AddComponent<Text>();
  hidden.SetActive(false);
  Make("Shown", &p).AddComponent<Text>();

  // The parent's own component counts, along with that of Shown.
  EXPECT_EQ(p.GetComponentsInChildren<Text>().size(), 2u);
  EXPECT_EQ(p.GetComponentsInChildren<Text>(/*includeInactive=*/true).size(), 4u);
}

TEST_F(GameObjectTest, GetComponentByType_FindsByRegisteredName) {
  GameObject& o = Make("O");
  // The string given here is the name that GetComponentByType looks up.
  o.AddComponent(std::make_unique<Text>(), "Text");
  o.AddComponent(std::make_unique<Image>(), "Image");
  EXPECT_EQ(o.GetComponentByType("Image"), o.GetComponent<Image>());
  EXPECT_EQ(o.GetComponentByType("Button"), nullptr);
}

}  // namespace
}  // namespace engine::testing
