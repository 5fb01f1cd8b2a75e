// A grid lays its cells out again only when something it reads changed: its children (added,
// removed, moved, shown, hidden), its size or settings, or a cell's place or size. Whatever it
// skips, the cells end where laying out every frame would put them.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/widgets.h"
#include "tests/engine/test_support.h"

namespace engine::testing {
namespace {

// A 400 x 300 grid of two columns: three cells and a hidden one.
struct Grid {
  Services services;
  Scene scene{services};
  GameObject& grid = scene.CreateObject("Grid");
  GridLayout& layout = grid.AddComponent<GridLayout>();
  std::vector<GameObject*> cells;
  GameObject* hidden = nullptr;

  Grid() {
    grid.size = {400, 300};
    layout.columns = 2;
    layout.cellSize = {100, 50};
    layout.spacing = {10, 20};
    for (int i = 0; i < 3; ++i) cells.push_back(&scene.CreateObject("Cell" + std::to_string(i), &grid));
    hidden = &scene.CreateObject("Hidden", &grid);
    hidden->SetActive(false);
    scene.Step(0.016);
  }
  // Where the children are now.
  std::vector<Vec3> Places() const {
    std::vector<Vec3> out;
    for (GameObject* child : grid.Children()) out.push_back(child->localPosition);
    return out;
  }
};

TEST(GridLayoutRefreshTest, LaysOutAgainExactlyWhenSomethingItReadsChanged) {
  struct Case {
    const char* what;
    std::function<void(Grid&)> change;
    bool laysOut;
  };
  const std::vector<Case> cases = {
      {"nothing", [](Grid&) {}, false},
      {"a child added", [](Grid& g) { g.scene.CreateObject("New", &g.grid); }, true},
      {"a child destroyed", [](Grid& g) { g.scene.Destroy(*g.cells[0]); }, true},
      {"a hidden child shown", [](Grid& g) { g.hidden->SetActive(true); }, true},
      {"a child hidden", [](Grid& g) { g.cells[1]->SetActive(false); }, true},
      {"a child moved to the front", [](Grid& g) { g.cells[2]->SetSiblingIndex(0); }, true},
      {"a child moved elsewhere", [](Grid& g) { g.cells[0]->SetParent(&g.scene.root()); }, true},
      {"a cell resized",
       [](Grid& g) {
         g.cells[1]->size = {7, 7};
       },
       true},
      {"a cell moved", [](Grid& g) { g.cells[2]->localPosition.x += 1; }, true},
      {"a cell re-anchored",
       [](Grid& g) {
         g.cells[0]->anchor = {0, 0};
       },
       true},
      {"the cell size",
       [](Grid& g) {
         g.layout.cellSize = {80, 40};
       },
       true},
      {"the spacing", [](Grid& g) { g.layout.spacing.x = 0; }, true},
      {"the columns", [](Grid& g) { g.layout.columns = 3; }, true},
      {"a padding", [](Grid& g) { g.layout.paddingLeft = 30; }, true},
      {"the grid's size", [](Grid& g) { g.grid.size.x = 500; }, true},
      // Below the cells, and the depth the grid keeps: nothing it reads.
      {"a child of a cell added", [](Grid& g) { g.scene.CreateObject("Inner", g.cells[0]); }, false},
      {"a cell's depth", [](Grid& g) { g.cells[0]->localPosition.z = 5; }, false},
      {"the hidden child moved", [](Grid& g) { g.hidden->localPosition.x = 77; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Grid g;
    const std::int64_t before = g.layout.layoutCount();
    c.change(g);
    g.scene.Step(0.016);
    EXPECT_EQ(g.layout.layoutCount() - before, c.laysOut ? 1 : 0);
    // And the cells are where laying out now puts them.
    const std::vector<Vec3> refreshed = g.Places();
    g.layout.Apply();
    EXPECT_EQ(g.Places(), refreshed);
    for (GameObject* child : g.grid.Children())
      if (child->activeSelf()) {
        EXPECT_EQ(child->size, g.layout.cellSize) << child->name();
      }
    // Once placed, a quiet frame changes nothing.
    const std::int64_t settled = g.layout.layoutCount();
    g.scene.Step(0.016);
    EXPECT_EQ(g.layout.layoutCount(), settled);
  }
}

TEST(GridLayoutRefreshTest, AGridInsideACell_FollowsItsNewSizeInTheSameFrame) {
  Grid g;
  GameObject& inner = *g.cells[0];
  auto& innerLayout = inner.AddComponent<GridLayout>();
  innerLayout.cellSize = {10, 10};
  GameObject& dot = g.scene.CreateObject("Dot", &inner);
  g.scene.Step(0.016);
  const float top = dot.localPosition.y;

  g.layout.cellSize = {100, 90};  // the inner grid grows by 40: its top row rises by 20
  g.scene.Step(0.016);
  EXPECT_EQ(inner.size, (Vec2{100, 90}));
  EXPECT_FLOAT_EQ(dot.localPosition.y, top + 20);
}

TEST(GridLayoutRefreshTest, ACopiedGridLaysOutItsOwnCells) {
  Grid g;
  GameObject& copy = g.scene.Instantiate(g.grid, nullptr);
  auto* layout = copy.GetComponent<GridLayout>();
  ASSERT_NE(layout, nullptr);
  const std::int64_t copied = layout->layoutCount();
  g.scene.Step(0.016);
  EXPECT_EQ(layout->layoutCount(), copied + 1);  // what the original saw says nothing of the copy
  copy.GetChild(0)->localPosition.x = 1000;
  g.scene.Step(0.016);
  EXPECT_EQ(copy.GetChild(0)->localPosition.x, g.cells[0]->localPosition.x);
}

}  // namespace
}  // namespace engine::testing
