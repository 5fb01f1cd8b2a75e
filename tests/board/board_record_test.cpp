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

TEST_F(BoardRecordTest, ASoldOrMergedCatsKeyGoesInTheFrameOfTheChange) {
  // Without the Cash features no offer's pop-up stops the sale that follows the merge.
  Load({.beds = 3, .openBeds = 3, .placed = {"1", "1", "2"}, .cashFeatures = false});
  Quit();
  ASSERT_EQ(StoredBeds(), (std::vector<std::string>{"Kennel1Cat", "Kennel2Cat", "Kennel3Cat"}));

  Drag(BedPosition(0), BedPosition(1));  // merge
  // Saved at the end of the merge's frame, long before the next autosave.
  EXPECT_EQ(StoredBeds(), (std::vector<std::string>{"Kennel2Cat", "Kennel3Cat"}));
  EXPECT_EQ(store.GetString("Kennel2Cat"), "2");
  EXPECT_EQ(store.GetString("NumberOfMerges"), "1") << "with the board it counts";
  Drag(BedPosition(2), kSellZone);
  // The sold cat left its bed in the frame of the sale (it shrinks away on the sell zone).
  EXPECT_EQ(StoredBeds(), (std::vector<std::string>{"Kennel2Cat"}));
}

TEST_F(BoardRecordTest, BedRecordsWithoutABedCountStillReplaceTheStartingCats) {
  // The bed count missing, or of the wrong type: the records alone say what lies on the beds.
  for (bool unreadable : {false, true}) {
    SCOPED_TRACE(unreadable ? "unreadable bed count" : "no bed count");
    store = {};
    if (unreadable) store.SetString(kBedsKey, "nine");
    store.SetString(BedKey(0), "2");
    store.SetString(BedKey(2), "1");
    Load(TwentyFiveBeds());
    Board expected(25, "");
    expected[0] = "2";
    expected[2] = "1";
    EXPECT_EQ(Names(), expected) << "one cat per bed, the stored ones";
  }
}

TEST_F(BoardRecordTest, CountersStoredAtTheirLimitStayThereInsteadOfWrappingRound) {
  store.SetString("NumberOfMerges", "9223372036854775807");
  Load({.beds = 3, .placed = {"1", "1"}, .cashFeatures = false});
  achievements().merge1200Times = INT32_MAX;  // as a foreign store could hold it
  Drag(BedPosition(0), BedPosition(1));
  EXPECT_EQ(Names(), (Board{"", "2", ""}));
  EXPECT_EQ(store.GetString("NumberOfMerges"), "9223372036854775807");
  EXPECT_EQ(achievements().merge1200Times, INT32_MAX);
}

}  // namespace
}  // namespace board_testing
