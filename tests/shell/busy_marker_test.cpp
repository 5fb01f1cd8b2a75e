// The busy marker: a shown panel marks the interface busy a tenth of a second later, and a
// hidden one frees it at once.
#include <gtest/gtest.h>

#include "tests/shell/shell_fixture.h"

namespace shell_testing {
namespace {

class BusyMarkerTest : public ShellTest {
 protected:
  void SetUp() override {
    store.SetInt("Tutorial Watched", 1);
    Start();
  }
  // Read it against its name: `uiEnabled` is true while the interface is busy.
  bool busy() { return Navigation::instance->uiEnabled; }
  engine::GameObject& panel() { return Object("Canvas/Busy"); }
};

TEST_F(BusyMarkerTest, ShownForHalfASecondTheInterfaceIsBusyFromATenthToTheHide) {
  panel().SetActive(true);
  struct Sample {
    double at;
    bool busy;
  };
  // Samples are times since the panel was shown, while Play takes a duration, so the difference is
  // played. Rounded to frames, the checks fall at frames 3, 7, 18 and 29; a tenth of a second is 6
  // frames.
  double now = 0;
  for (const Sample s : {Sample{0.05, false}, Sample{0.12, true}, Sample{0.3, true}, Sample{0.48, true}}) {
    Play(s.at - now);
    now = s.at;
    EXPECT_EQ(busy(), s.busy) << "at " << s.at << " s";
  }
  Play(0.5 - now);
  panel().SetActive(false);
  EXPECT_FALSE(busy()) << "at once when hidden";
  // A second more shows that no late mark follows the hide.
  Play(1);
  EXPECT_FALSE(busy());
}

TEST_F(BusyMarkerTest, APanelHiddenWithinATenthNeverMarksTheInterface) {
  panel().SetActive(true);
  Play(0.05);
  panel().SetActive(false);
  // Long enough for a mark still pending from the first 3 frames to show up.
  Play(0.5);
  EXPECT_FALSE(busy());
}

TEST_F(BusyMarkerTest, ThePausedGameDelaysTheMark) {
  scene->clock().SetTimeScale(0);
  panel().SetActive(true);
  Play(0.5);
  EXPECT_FALSE(busy()) << "the tenth runs on game time";
  scene->clock().SetTimeScale(1);
  // Nine frames at normal speed, enough for the tenth to pass.
  Play(0.15);
  EXPECT_TRUE(busy());
}

TEST_F(BusyMarkerTest, TheFeedbackFormCountsAsBusyWhileShown) {
  Object("Canvas/RateWindow/Feedback").SetActive(true);
  Play(0.2);
  EXPECT_TRUE(busy());
  Navigation::instance->CloseFeedbackPopUp();
  EXPECT_FALSE(busy());
  EXPECT_FALSE(Shown("Canvas/RateWindow/Feedback"));
}

}  // namespace
}  // namespace shell_testing
