// The rating window across game starts: the threshold, postponing, the stars, the two panels,
// closing, the store link and what each reports to analytics.
#include <gtest/gtest.h>

#include "tests/shell/shell_fixture.h"

namespace shell_testing {
namespace {

class RatingWindowTest : public ShellTest {
 protected:
  // Starts the game until the window asks (the third start).
  void StartUntilAsked() {
    // Each Start raises the stored `gameOpenCounter` by one; the scene's `remindRating` is 3.
    for (int n = 0; n < 3; ++n) Start();
    ASSERT_TRUE(Shown("Canvas/RateWindow/Main"));
  }
  bool Lit(int star) {
    engine::GameObject& s = Object(std::string(kWindow) + "/Main/Star" + std::to_string(star));
    // Children 0 and 1 are LitA and LitB. `activeSelf` ignores the parents, so the answer holds
    // even while the main panel is hidden.
    const bool a = s.GetChild(0)->activeSelf(), b = s.GetChild(1)->activeSelf();
    EXPECT_EQ(a, b) << "every lit picture of star " << star << " goes together";
    return a;
  }
  // Index 0 stands for star 1, as stars are numbered from 1.
  std::vector<bool> LitStars() {
    std::vector<bool> lit;
    for (int k = 1; k <= kStars; ++k) lit.push_back(Lit(k));
    return lit;
  }
  bool AcceptEnabled() {
    return Object(std::string(kWindow) + "/Main/Accept").GetComponent<engine::Button>()->interactable;
  }
  void Stars(int k) { ASSERT_TRUE(Press(std::string(kWindow) + "/Main/Star" + std::to_string(k))); }
  // Flattens each parameter of each event into one string, in the order recorded: four confirmed
  // stars give "rate_app:rate_app=4". A value is either text or a 64-bit integer; std::get would
  // throw on another type.
  std::vector<std::string> Reports() {
    std::vector<std::string> out;
    for (const auto& [name, data] : analytics.events)
      for (const auto& [key, value] : data)
        out.push_back(name + ":" + key + "=" +
                      (std::holds_alternative<std::string>(value)
                           ? std::get<std::string>(value)
                           : std::to_string(std::get<std::int64_t>(value))));
    return out;
  }
};

TEST_F(RatingWindowTest, ShowsFromTheThirdStartWithNoStarLitAndTheConfirmDisabled) {
  LogLines log;
  Start();
  EXPECT_EQ(store.GetInt("gameOpenCounter", 0), 1);
  EXPECT_FALSE(Shown("Canvas/RateWindow/Main"));
  EXPECT_TRUE(log.Has("Game open: 1, remind rating: 3, is app rated: False"));
  Start();
  EXPECT_FALSE(Shown("Canvas/RateWindow/Main"));
  Start();
  EXPECT_EQ(store.GetInt("gameOpenCounter", 0), 3);
  EXPECT_TRUE(Shown("Canvas/RateWindow/Main"));
  EXPECT_FALSE(Shown("Canvas/RateWindow/Market"));
  EXPECT_FALSE(Shown("Canvas/RateWindow/Feedback"));
  EXPECT_EQ(LitStars(), std::vector<bool>(kStars, false));
  EXPECT_FALSE(AcceptEnabled());
  // Press returns false for a button that is not interactable and leaves the rating at 0.
  EXPECT_FALSE(Press(std::string(kWindow) + "/Main/Accept")) << "nothing to confirm yet";
  EXPECT_EQ(window().ratedApp, 0);
}

TEST_F(RatingWindowTest, PostponingAsksAgainAtTheSixthStart) {
  StartUntilAsked();
  window().RateLater();
  // The step of 3 is added to the threshold: 3 becomes 6 here and 9 after the second postponement.
  // The new threshold is stored, so it survives the restarts below.
  EXPECT_EQ(store.GetInt("remindRating", 0), 6);
  EXPECT_FALSE(Shown(kWindow)) << "hidden for the rest of this run";
  EXPECT_EQ(Reports(), std::vector<std::string>{"rate_type:rate_type=Rate later"});
  for (int start = 4; start <= 5; ++start) {
    Start();
    EXPECT_FALSE(Shown("Canvas/RateWindow/Main")) << "start " << start;
  }
  Start();
  EXPECT_TRUE(Shown("Canvas/RateWindow/Main")) << "the sixth start";
  window().RateLater();
  EXPECT_EQ(store.GetInt("remindRating", 0), 9) << "each postponement adds the step again";
}

TEST_F(RatingWindowTest, ConfirmedStarsLeadToTheFeedbackFormOrTheStorePanel) {
  struct Case {
    int stars;
    const char* panel;
  };
  // The values on both sides of the split are covered: 3 is the highest rating that leads to the
  // form and 4 the lowest that leads to the store panel.
  for (const Case c : {Case{1, "Feedback"}, Case{3, "Feedback"}, Case{4, "Market"}, Case{5, "Market"}}) {
    SCOPED_TRACE(c.stars);
    NewInstallation();
    // The recorded events outlive NewInstallation, so those of the previous round must be cleared
    // by hand.
    analytics.events.clear();
    StartUntilAsked();
    Stars(c.stars);
    EXPECT_TRUE(AcceptEnabled());
    ASSERT_TRUE(Press(std::string(kWindow) + "/Main/Accept"));
    EXPECT_FALSE(Shown("Canvas/RateWindow/Main"));
    EXPECT_TRUE(Shown(std::string(kWindow) + "/" + c.panel));
    EXPECT_FALSE(
        Shown(std::string(kWindow) + "/" + (std::string(c.panel) == "Market" ? "Feedback" : "Market")));
    // One event for the press and the confirmation together: choosing a star reports nothing by
    // itself.
    EXPECT_EQ(Reports(), std::vector<std::string>{"rate_app:rate_app=" + std::to_string(c.stars)});
  }
}

TEST_F(RatingWindowTest, TwoStarsAfterFourUnlightStarsThreeAndFour) {
  StartUntilAsked();
  Stars(4);
  EXPECT_EQ(LitStars(), (std::vector<bool>{true, true, true, true, false}));
  // A press sets the rating to that star and does not toggle it: stars 1 and 2 stay lit, 3 and 4
  // go dark.
  Stars(2);
  EXPECT_EQ(LitStars(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(window().ratedApp, 2);
}

TEST_F(RatingWindowTest, AStarCountBeyondTheStarsIsClamped) {
  StartUntilAsked();
  // 9 is cut to 5 and, below, -2 is raised to 0. The lit stars follow the clamped value.
  window().RateApplication(kStars + 4);
  EXPECT_EQ(window().ratedApp, kStars);
  EXPECT_EQ(LitStars(), std::vector<bool>(kStars, true));
  window().RateApplication(-2);
  EXPECT_EQ(window().ratedApp, 0);
  EXPECT_EQ(LitStars(), std::vector<bool>(kStars, false));
}

TEST_F(RatingWindowTest, ClosingEndsTheQuestionForGoodAndReportsOnlyAfterARating) {
  StartUntilAsked();
  window().CloseWindow(false);
  EXPECT_FALSE(Shown(kWindow));
  // The stored flag is set even though no star was chosen; it means the question is over, not that
  // a rating was given.
  EXPECT_EQ(store.GetInt("isAppRated", 0), 1);
  EXPECT_TRUE(analytics.events.empty()) << "closing without a rating reports nothing";
  // A new start builds the scene afresh, so the panel stays hidden because of the stored flag and
  // not because CloseWindow hid the old object.
  Start();
  EXPECT_FALSE(Shown("Canvas/RateWindow/Main"));

  NewInstallation();
  StartUntilAsked();
  Stars(3);
  window().AcceptRating();
  // Drops the "rate_app" event from AcceptRating, leaving only what closing reports.
  analytics.events.clear();
  window().CloseWindow(true);
  EXPECT_EQ(Reports(), std::vector<std::string>{"rate_type:rate_type=Rated and close"});
  EXPECT_EQ(store.GetInt("isAppRated", 0), 1);
}

TEST_F(RatingWindowTest, TheStoreLinkOpensTheStorePageAndEndsTheQuestion) {
  StartUntilAsked();
  Stars(5);
  window().AcceptRating();
  analytics.events.clear();
  window().RateMarket();
  // This is the `storeLink` the fixture puts into the services; the recording opener keeps the
  // address and opens nothing.
  EXPECT_EQ(urls.opened, std::vector<std::string>{"https://store.test/purrmerge"});
  EXPECT_EQ(store.GetInt("isAppRated", 0), 1);
  EXPECT_EQ(Reports(), std::vector<std::string>{"rate_type:rate_type=Rated and open Google Play"});
  Start();
  EXPECT_FALSE(Shown("Canvas/RateWindow/Main"));
}

}  // namespace
}  // namespace shell_testing
