// The pop-ups' open and close with each one's differences, the pause a second after an open,
// the conditions that keep a pop-up shut, and the message pop-up.
#include <functional>

#include "platform/sdk/daily_rewards.h"
#include "tests/rewards/game_fixture.h"

namespace rewards_testing {
namespace {

// The one dimming layer the pop-ups share, which is why a close may hide it only when no other
// pop-up is still open.
constexpr const char* kFader = "Canvas/Popups/Fader";

// Reads a pop-up's side effects through the session: sounds asked for, the clock's scale, fades on
// the shared backdrop and animator states. Each Start builds a new session, so a sound count or an
// added pop-up from before it is of no use after it.
class NavigationTest : public GameTest {
 public:
  // Clicks played since `since` requests.
  int ClicksSince(std::uint64_t since) {
    const auto& recent = session().audio().recent();
    const std::uint64_t count = session().audio().requestCount() - since;
    int clicks = 0;
    // Walks only the newest `count` entries: with 10 kept and 3 requests since, it starts at index
    // 7. The min matters when fewer are kept than were requested, as the unsigned subtraction
    // would otherwise wrap round to a huge start index.
    for (std::size_t i = recent.size() - std::min<std::size_t>(recent.size(), count); i < recent.size(); ++i)
      clicks += recent[i].clip == "click" ? 1 : 0;
    return clicks;
  }
  // The baseline to hand to ClicksSince later; requests for other clips count too.
  std::uint64_t Sounds() { return session().audio().requestCount(); }
  float TimeScale() { return scene().clock().timeScale(); }
  // A fade running on the backdrop, as another effect may leave one.
  void FadeBackdrop() { scene().tweens().Fade(Find(kFader), 0.3f, 5); }
  bool BackdropFading() { return scene().tweens().IsTweening(Find(kFader)); }
  std::string AnimatorState(const std::string& path) {
    auto* animator = Find(path).GetComponent<engine::Animator>();
    // A missing animator gives a text that matches no expected state, so the comparison fails with
    // a readable message instead of on a null pointer.
    return animator ? animator->currentState() : "(no animator)";
  }
  // The withdrawal pages and the binding form, which the game screen does not hold yet.
  void AddWithdrawalPopUps() {
    engine::GameObject& popups = Find("Canvas/Popups");
    // Made under Popups so that lookups by path find them, and handed to Navigation by pointer.
    // Both are then switched off, since a check that an open shows them would otherwise pass
    // without the open.
    nav().withdrawPopup = &scene().CreateObject("WithdrawPopup", &popups);
    nav().bindPopup = &scene().CreateObject("BindPopup", &popups);
    nav().withdrawPopup->SetActive(false);
    nav().bindPopup->SetActive(false);
  }
};

// What one pop-up is expected to do. The open and close are member pointers because the table
// exists before a session does; they are called on the current Navigation. A close is expected to
// click in each row, so only the open's click is a column.
struct PopUpCase {
  const char* path;  // under Canvas/Popups
  void (Navigation::*open)();
  void (Navigation::*close)();
  bool clickOnOpen;
  bool pauses;      // the game stops a second after the open
  bool killsFades;  // open and close stop the backdrop's fades
  bool backdrop;    // the open shows the dimming backdrop
  bool animated;    // open and close play "PopUpOpen" / "PopUpClose"
};

// The shop, the offline reward and the withdrawal leave the game running; the cash reward, the new
// bed, the rating and the announcements stop the backdrop's fades.
const PopUpCase kPopUps[] = {
    {"ShopPopUp", &Navigation::ShopPopUp, &Navigation::CloseShopPopUp, true, false, false, true, true},
    {"SettingsPopUp", &Navigation::SettingsPopUp, &Navigation::CloseSettingsPopUp, true, true, false, true,
     true},
    {"AchievementPopUp", &Navigation::AchievementPopUp, &Navigation::CloseAchievementPopUp, true, true, false,
     true, true},
    {"DailyTasksPopUp", &Navigation::DailyTaskPopUp, &Navigation::CloseDailyTasksPopUp, true, true, false,
     true, true},
    {"KennelPopUp", &Navigation::BuyKennelPopUp, &Navigation::CloseKennelPopUp, true, true, false, true,
     true},
    {"AutoMergePopUp", &Navigation::AutoMergePopUp, &Navigation::CloseAutoMergePopUp, true, true, false, true,
     true},
    {"DoubleMoneyPopUp", &Navigation::DoubleMoneyPopUp, &Navigation::CloseDoubleMoneyPopUp, true, true, false,
     true, true},
    {"CashRewardPopUp", &Navigation::CashRewardPopUp, &Navigation::CloseCashRewardPopUp, true, true, true,
     true, true},
    {"IdleMoneyPopUp", &Navigation::IdleMoneyPopUp, &Navigation::CloseIdleMoneyPopUp, false, false, false,
     true, true},
    {"NewBedPopUp", &Navigation::NewBedPopUp, &Navigation::CloseNewBedPopUp, false, true, true, true, true},
    {"RatePopUp", &Navigation::RatePopUp, &Navigation::CloseRatePopUp, false, true, true, true, true},
    // The announcements bring their own backdrop.
    {"PowerUpParent", &Navigation::PowerUpPopUp, &Navigation::ClosePowerUpPopUp, false, true, true, false,
     true},
    {"WithdrawPopup", &Navigation::WithdrawPopUp, &Navigation::CloseWithdrawPopUp, true, false, false, false,
     false},
};

TEST_F(NavigationTest, EachPopUpOpensAndClosesWithItsOwnDifferences) {
  for (const PopUpCase& c : kPopUps) {
    SCOPED_TRACE(c.path);
    // A fresh session on a memory store for each row, so no open pop-up, stored key or running
    // fade reaches the next one.
    Start();
    AddWithdrawalPopUps();
    // Without a bound account the withdrawal row would bring up the binding form as well.
    kv().SetInt("Binded", 1);
    const std::string path = std::string("Canvas/Popups/") + c.path;
    // The announcement drawn is random; the one shown is what its animation plays on.
    auto shownPanel = [&]() -> std::string {
      if (std::string(c.path) != "PowerUpParent") return path;
      for (engine::GameObject* a : nav().powerUpPopUps)
        if (a->activeSelf()) return a->Path();
      return path + "/Boost";
    };

    // Neither running normally nor paused, so a scale of 1 afterwards proves that the open itself
    // sets it.
    scene().clock().SetTimeScale(0.5f);
    FadeBackdrop();
    std::uint64_t sounds = Sounds();
    (nav().*c.open)();
    EXPECT_TRUE(Shown(path));
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_TRUE(nav().uiEnabled);
    EXPECT_EQ(ClicksSince(sounds), c.clickOnOpen ? 1 : 0);
    EXPECT_EQ(Find(kFader).activeSelf(), c.backdrop);
    EXPECT_EQ(BackdropFading(), !c.killsFades);
    if (c.animated) {
      EXPECT_EQ(AnimatorState(shownPanel()), "PopUpOpen");
    }
    // Remembered while the pop-up is open, because the search goes by the active announcement and
    // the close may leave none active.
    const std::string panel = shownPanel();

    // 54 frames, then 12 more below, which is 0.9 s and 1.1 s after the open: the pause has to
    // fall between the two checks.
    Run(0.9);
    EXPECT_EQ(TimeScale(), 1) << "not paused before a second";
    Run(0.2);
    EXPECT_EQ(TimeScale(), c.pauses ? 0 : 1);

    // The open may have stopped the first fade, so a new one is needed to see what the close does
    // to it.
    FadeBackdrop();
    sounds = Sounds();
    (nav().*c.close)();
    EXPECT_FALSE(Shown(path));
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(nav().uiEnabled);
    EXPECT_EQ(ClicksSince(sounds), 1);
    EXPECT_FALSE(Find(kFader).activeSelf()) << "no other pop-up is open";
    EXPECT_EQ(BackdropFading(), !c.killsFades);
    if (c.animated) {
      EXPECT_EQ(AnimatorState(panel), "PopUpClose");
    }
    // A pause set off by the close would fall due after a second, inside this wait.
    Run(1.5);
    EXPECT_EQ(TimeScale(), 1);
  }
}

TEST_F(NavigationTest, APopUpClosedWithinHalfASecondLeavesNoPauseBehindAndTheBackdropWaitsForTheLast) {
  Start();
  nav().SettingsPopUp();
  // The pause is due 1 s after the open. The close comes at 0.4 s and the next wait ends at 1.9 s,
  // so a pause left pending would show as a scale of 0.
  Run(0.4);
  nav().CloseSettingsPopUp();
  Run(1.5);
  EXPECT_EQ(TimeScale(), 1);

  // Two pop-ups: closing one keeps the backdrop for the other (the busy flag follows the last).
  nav().ShopPopUp();
  nav().SettingsPopUp();
  nav().CloseSettingsPopUp();
  EXPECT_TRUE(Find(kFader).activeSelf());
  // The flag drops with any close, even while the shop is still up; CheckUIActive is the one that
  // still reports an open pop-up.
  EXPECT_FALSE(nav().uiEnabled);
  EXPECT_TRUE(nav().CheckUIActive());
  nav().CloseShopPopUp();
  EXPECT_FALSE(Find(kFader).activeSelf());
  EXPECT_FALSE(nav().CheckUIActive());
}

TEST_F(NavigationTest, AConditionKeepsItsPopUpShutAndTheGameRunning) {
  struct Case {
    const char* what;
    std::function<void(NavigationTest&)> given;
    void (Navigation::*open)();
    std::vector<std::string> shown, hidden;
    std::function<void(NavigationTest&)> expect;
  };
  // The cases come in pairs that differ only in one stored key or flag, so a difference on screen
  // comes from it. A null `given` leaves the fresh game as it is, and a null `expect` adds no
  // check.
  const Case cases[] = {
      {"a purchased auto-merge run is used instead",
       [](NavigationTest& t) { t.kv().SetInt("PurchasedAutoMerges", 2); },
       &Navigation::AutoMergePopUp,
       {"Canvas/PowerUps/AutoMergeCountdown"},
       // (The run merges a pair at once, and the new cat's announcement dims the board.)
       {"Canvas/Popups/AutoMergePopUp"},
       [](NavigationTest& t) { EXPECT_EQ(t.kv().GetInt("PurchasedAutoMerges", 0), 1); }},
      {"no purchased run",
       nullptr,
       &Navigation::AutoMergePopUp,
       {"Canvas/Popups/AutoMergePopUp", kFader},
       {},
       nullptr},
      {"every bed is open",
       [](NavigationTest& t) { t.kv().SetInt("BedsFull", 1); },
       &Navigation::NewBedPopUp,
       {},
       {"Canvas/Popups/NewBedPopUp", kFader},
       nullptr},
      {"a bed is left",
       [](NavigationTest& t) { t.kv().SetInt("BedsFull", 0); },
       &Navigation::NewBedPopUp,
       {"Canvas/Popups/NewBedPopUp"},
       {},
       nullptr},
      {"the calendar holds the offline reward back",
       [](NavigationTest& t) { t.nav().daily->allowIdlePopUp = false; },
       &Navigation::IdleMoneyPopUp,
       {},
       {"Canvas/Popups/IdleMoneyPopUp", kFader},
       nullptr},
      {"the calendar lets it",
       nullptr,
       &Navigation::IdleMoneyPopUp,
       {"Canvas/Popups/IdleMoneyPopUp"},
       {},
       nullptr},
      {"no account bound: the binding form comes first",
       nullptr,
       &Navigation::WithdrawPopUp,
       {"Canvas/Popups/WithdrawPopup", "Canvas/Popups/BindPopup"},
       {kFader},
       nullptr},
      {"an account bound",
       [](NavigationTest& t) { t.kv().SetInt("Binded", 1); },
       &Navigation::WithdrawPopUp,
       {"Canvas/Popups/WithdrawPopup"},
       {"Canvas/Popups/BindPopup", kFader},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    AddWithdrawalPopUps();
    if (c.given) c.given(*this);
    // Starts paused, so the check for 1 shows that even an open that is refused sets the game
    // running again.
    scene().clock().SetTimeScale(0);
    (nav().*c.open)();
    EXPECT_EQ(TimeScale(), 1);
    for (const std::string& p : c.shown) EXPECT_TRUE(Shown(p)) << p;
    // Looks at the object's own switch, not at the hierarchy: an inactive parent must not make a
    // pop-up left on pass as hidden.
    for (const std::string& p : c.hidden) EXPECT_FALSE(Find(p).activeSelf()) << p;
    if (c.expect) c.expect(*this);
  }
}

TEST_F(NavigationTest, ASecondMessageShowsItsTextAndTheFirstMessagesEndHidesThePanel) {
  Start();
  const std::string panel = "Canvas/MessageAnchor/Message";
  auto buttonsPressable = [this] {
    for (engine::Button* b : nav().buttons)
      if (!b->interactable) return false;
    return true;
  };
  // With no buttons the helper would report true without having looked at anything.
  ASSERT_FALSE(nav().buttons.empty());
  nav().NotificationPopUp("first");
  EXPECT_FALSE(buttonsPressable());
  Run(0.5);
  EXPECT_TRUE(Shown(panel));
  EXPECT_EQ(Text(panel + "/Text"), "first");
  Run(0.5);
  // Comes 1 s after the first message, while that one's sequence is still running.
  nav().NotificationPopUp("second");
  Run(0.5);
  EXPECT_EQ(Text(panel + "/Text"), "second");

  Run(3.4 - 1.5);  // 3.4 s after the first
  EXPECT_TRUE(Shown(panel));
  EXPECT_FALSE(buttonsPressable());
  Run(0.1);  // 3.5 s: the first sequence has slid the panel out
  EXPECT_FALSE(Shown(panel));
  EXPECT_TRUE(buttonsPressable());
  // Ends 5.5 s after the first message and 4.5 s after the second, so whatever the second's own
  // sequence still does must leave the panel hidden and the buttons pressable.
  Run(2);
  EXPECT_FALSE(Shown(panel));
  EXPECT_TRUE(buttonsPressable());
  EXPECT_EQ(nav().notices(), (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace rewards_testing
