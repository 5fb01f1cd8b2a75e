#include <gtest/gtest.h>

#include "tests/board/board_fixture.h"

namespace board_testing {
namespace {

using Board = std::vector<std::string>;

class BoardRecordTest : public BoardTest {
 protected:
  // The game scene starts with two level-1 cats; a restored game must not keep them.
  static BoardSetup TwentyFiveBeds() { return {.beds = 25, .openBeds = 9, .placed = {"1", "1"}}; }
  void Quit() { scene->ApplicationQuit(); }
  std::vector<std::string> StoredBeds() { return KeysStartingWith("Kennel"); }
};

TEST_F(BoardRecordTest, CatsOnBeds1_2And7AreStoredAndComeBackAfterARestart) {
  Load(TwentyFiveBeds());
  for (std::size_t i = 0; i < 25; ++i) store.SetString(BedKey(i), "stale");
  scene->Destroy(*catOn(1));
  Put("2", 1);
  Put("52", 6);
  Quit();

  EXPECT_EQ(StoredBeds(), (std::vector<std::string>{"Kennel1Cat", "Kennel2Cat", "Kennel7Cat"}));
  EXPECT_EQ(store.GetString("Kennel1Cat"), "1");
  EXPECT_EQ(store.GetString("Kennel2Cat"), "2");
  EXPECT_EQ(store.GetString("Kennel7Cat"), "52");

  Load(TwentyFiveBeds());
  Board expected(25, "");
  expected[0] = "1";
  expected[1] = "2";
  expected[6] = "52";
  EXPECT_EQ(Names(), expected);
  for (std::size_t i : {0u, 1u, 6u}) {
    engine::GameObject* cat = catOn(i);
    EXPECT_EQ(cat->localPosition, (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(cat->GetComponent<DragObject>()->startPosition, (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(cat->tag(), i == 6 ? "Lion" : i == 1 ? "Tabby" : "Kitten");
  }
}

TEST_F(BoardRecordTest, ANameOutsideTheCatalogueComesBackAsLevel1) {
  store.SetInt(kBedsKey, 9);
  store.SetString(BedKey(3), "Gift");
  store.SetString(BedKey(4), "");
  Load(TwentyFiveBeds());
  Board expected(25, "");
  expected[3] = "1";
  expected[4] = "1";
  EXPECT_EQ(Names(), expected);
}

TEST_F(BoardRecordTest, ASoldOrMergedCatsKeyGoesAtTheNextSave) {
  // Without the Cash features no offer's pop-up stops the sale that follows the merge.
  Load({.beds = 3, .openBeds = 3, .placed = {"1", "1", "2"}, .cashFeatures = false});
  Quit();
  ASSERT_EQ(StoredBeds(), (std::vector<std::string>{"Kennel1Cat", "Kennel2Cat", "Kennel3Cat"}));

  Drag(BedPosition(0), BedPosition(1));  // merge
  Drag(BedPosition(2), kSellZone);
  Play(0.3);
  // Until the save the record still names them.
  EXPECT_EQ(store.GetString("Kennel1Cat"), "1");
  EXPECT_EQ(store.GetString("Kennel3Cat"), "2");
  Quit();
  EXPECT_EQ(StoredBeds(), (std::vector<std::string>{"Kennel2Cat"}));
  EXPECT_EQ(store.GetString("Kennel2Cat"), "2");
}

}  // namespace
}  // namespace board_testing
