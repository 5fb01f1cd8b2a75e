// The first-run tutorial: what shows at the first start, the page presses, the player number.
#include <gtest/gtest.h>

#include "tests/shell/shell_fixture.h"
#include "ui/tutorial.h"

namespace shell_testing {
namespace {

// Does not start the game in a SetUp(), so that each test can first put into the store what an
// earlier run would have left there.
class TutorialTest : public ShellTest {
 protected:
  std::string Number() { return Object("Canvas/Tutorial/Number").GetComponent<engine::Text>()->text; }
  // Element 0 is Page1. Each page's own flag is read, so the result still tells the pages apart
  // when the tutorial around them is hidden.
  std::vector<bool> Pages() {
    std::vector<bool> shown;
    for (int k = 1; k <= 4; ++k)
      shown.push_back(Object("Canvas/Tutorial/Page" + std::to_string(k)).activeSelf());
    return shown;
  }
};

TEST_F(TutorialTest, FirstStartShowsTheTutorialHidesTheCalendarAndIdleAndKeepsItsNumber) {
  Start();
  EXPECT_TRUE(Shown("Canvas/Tutorial"));
  EXPECT_FALSE(Shown("Canvas/Daily"));
  EXPECT_FALSE(Shown("Canvas/Idle"));
  const std::string number = Number();
  // Stops the test on a wrong length, because number[0] is read below. Eight digits without a
  // leading zero mean 10000000 to 99999999, which fits a 32-bit integer and survives the way to
  // text and back.
  ASSERT_EQ(number.size(), 8u) << number;
  EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << number;
  EXPECT_NE(number[0], '0');
  EXPECT_EQ(std::to_string(store.GetInt("UserID", 0)), number);

  // Quitting inside the tutorial: it shows again, with the same number.
  Start();
  EXPECT_TRUE(Shown("Canvas/Tutorial"));
  EXPECT_EQ(Number(), number);
  // Three presses turn the pages and the fourth ends the tutorial.
  for (int press = 0; press < 4; ++press) Tutorial::instance->NextTutorial();
  // Once watched, later starts leave everything as the scene has it and show the same number.
  Start();
  EXPECT_FALSE(Shown("Canvas/Tutorial"));
  EXPECT_TRUE(Shown("Canvas/Daily"));
  EXPECT_TRUE(Shown("Canvas/Idle"));
  EXPECT_EQ(Number(), number);
}

TEST_F(TutorialTest, FourPagesThreePressesShowPagesOneToThreeAndTheFourthEndsIt) {
  Start();
  EXPECT_EQ(Pages(), (std::vector<bool>{true, false, false, false})) << "the scene shows the first page";
  Tutorial& t = *Tutorial::instance;
  // Entry 0 is the state after the first press: each press hides the page on show and shows the
  // next one.
  const std::vector<std::vector<bool>> after = {
      {false, true, false, false}, {false, false, true, false}, {false, false, false, true}};
  for (std::size_t press = 0; press < after.size(); ++press) {
    t.NextTutorial();
    EXPECT_EQ(Pages(), after[press]) << "press " << press + 1;
    // Being on the last page is not enough: after three presses the flag is still 0, so quitting
    // there would bring the tutorial back at the next start.
    EXPECT_EQ(store.GetInt("Tutorial Watched", 0), 0);
    EXPECT_TRUE(Shown("Canvas/Tutorial"));
  }
  t.NextTutorial();
  EXPECT_EQ(Pages(), std::vector<bool>(4, false));
  EXPECT_EQ(store.GetInt("Tutorial Watched", 0), 1);
  EXPECT_TRUE(Shown("Canvas/Daily"));
  EXPECT_FALSE(Shown("Canvas/Tutorial"));
  EXPECT_FALSE(Shown("Canvas/Idle")) << "the tutorial never shows the offline reward again";
  // The tutorial object can still be called after it has ended, and must not reopen anything.
  t.NextTutorial();
  EXPECT_EQ(Pages(), std::vector<bool>(4, false)) << "further presses only hide the pages";
  EXPECT_FALSE(Shown("Canvas/Tutorial"));
}

TEST_F(TutorialTest, AStoredPlayerNumberIsNeverDrawnAgain) {
  store.SetInt("UserID", 12345678);
  Start();
  EXPECT_TRUE(Shown("Canvas/Tutorial")) << "the tutorial was not watched";
  EXPECT_EQ(Number(), "12345678");
  EXPECT_EQ(store.GetInt("UserID", 0), 12345678);

  // Watched, but without a number (0 counts as none): one is drawn.
  NewInstallation();
  // With the tutorial marked as watched, this shows that drawing a number does not depend on the
  // tutorial being shown.
  store.SetInt("Tutorial Watched", 1);
  store.SetInt("UserID", 0);
  Start();
  EXPECT_FALSE(Shown("Canvas/Tutorial"));
  EXPECT_EQ(Number().size(), 8u);
  EXPECT_EQ(std::to_string(store.GetInt("UserID", 0)), Number());
}

}  // namespace
}  // namespace shell_testing
