// The game's keys on the shipped scene: Escape closes the topmost pop-up as its close button
// would, and with none open asks before quitting; the question's buttons; M switches the sound
// as the settings button does.
#include <functional>

#include "tests/rewards/game_fixture.h"

namespace rewards_testing {
namespace {

// The question sits under a root object of its own, not under Canvas, so it can be active while
// Canvas is not; the loading screen test depends on that.
constexpr const char* kQuitPopUp = "QuitConfirm/QuitPopUp";
constexpr const char* kFader = "Canvas/Popups/Fader";

class ShortcutKeysTest : public GameTest {
 public:
  // A key pressed and released, one frame each, as the driver's "key" does.
  void Key(const std::string& name) {
    scene().input().KeyDown(name);
    Frames(1);
    scene().input().KeyUp(name);
    Frames(1);
  }
  // 1 is sound on and 0 is sound off.
  float Volume() { return session().audio().masterVolume(); }
};

// The paths in closes are also checked to be shown before the key is pressed, so a case whose open
// does nothing fails instead of passing. The paths in stays are checked only afterwards. The fader
// belongs in closes when the last pop-up goes and in stays when another one remains beneath.
struct EscapeCase {
  const char* name;
  // Opens what Escape then meets.
  std::function<void(ShortcutKeysTest&)> open;
  // Still shown after one Escape, and closed by it.
  std::vector<const char*> stays, closes;
};

TEST_F(ShortcutKeysTest, EscapeClosesTheTopmostPopUpAsItsCloseButtonWould) {
  const EscapeCase cases[] = {
      {"settings",
       [](ShortcutKeysTest& t) { t.nav().SettingsPopUp(); },
       {},
       {"Canvas/Popups/SettingsPopUp", kFader}},
      {"shop", [](ShortcutKeysTest& t) { t.nav().ShopPopUp(); }, {}, {"Canvas/Popups/ShopPopUp", kFader}},
      {"new bed, closed by its OK button",
       [](ShortcutKeysTest& t) { t.nav().NewBedPopUp(); },
       {},
       {"Canvas/Popups/NewBedPopUp"}},
      {"the shop over the settings: only the shop",
       [](ShortcutKeysTest& t) {
         // The order matters: the shop is opened second, which makes it the topmost and the one
         // that Escape must close.
         t.nav().SettingsPopUp();
         t.nav().ShopPopUp();
       },
       {"Canvas/Popups/SettingsPopUp", kFader},
       {"Canvas/Popups/ShopPopUp"}},
      {"the binding form over the withdrawal pages closes both, as its close button does",
       [](ShortcutKeysTest& t) { t.nav().WithdrawPopUp(); },
       {},
       {"Canvas/Popups/BindPopUp", "Canvas/Popups/WithdrawPopUp"}},
      {"a balloon's announcement",
       [](ShortcutKeysTest& t) {
         t.nav().PowerUpPopUp();
         // The announcement gets one frame before it is checked; the other cases must show their
         // pop-up within the opening call itself.
         t.Frames(1);
       },
       {},
       {"Canvas/Popups/PowerUpParent"}},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts the game anew, so a pop-up left open by one case can't be the topmost of
    // the next.
    Start();
    c.open(*this);
    for (const char* path : c.closes) ASSERT_TRUE(Shown(path)) << path;
    Key("Escape");
    for (const char* path : c.stays) EXPECT_TRUE(Shown(path)) << path;
    for (const char* path : c.closes) EXPECT_FALSE(Shown(path)) << path;
    EXPECT_FALSE(Shown(kQuitPopUp)) << "a pop-up was open: no question";
  }
}

TEST_F(ShortcutKeysTest, EscapeDoesNothingWhileTheTopmostPopUpsCloseButtonCannotBePressed) {
  Start();
  nav().ShopPopUp();
  // The button stays visible but refuses presses. Escape must respect that, and must not fall
  // through to the quit question either, since a pop-up is still open.
  ButtonAt("Canvas/Popups/ShopPopUp/CloseButton").interactable = false;
  Key("Escape");
  EXPECT_TRUE(Shown("Canvas/Popups/ShopPopUp"));
  EXPECT_FALSE(Shown(kQuitPopUp)) << "nor does it ask to quit";
}

TEST_F(ShortcutKeysTest, WithNoPopUpEscapeAsksBeforeQuittingAndEscapeAgainKeepsPlaying) {
  Start();
  Key("Escape");
  ASSERT_TRUE(Shown(kQuitPopUp));
  EXPECT_FALSE(session().quitRequested());
  Run(2);
  EXPECT_EQ(scene().clock().timeScale(), 1) << "the game runs on beneath the question";

  // The question now counts as the open pop-up, so a second Escape hides it and requests nothing.
  Key("Escape");
  EXPECT_FALSE(Shown(kQuitPopUp));
  EXPECT_FALSE(session().quitRequested());

  // Its buttons: "Keep playing" hides it, "Quit" asks the application to close.
  Key("Escape");
  EXPECT_TRUE(Click("QuitConfirm/QuitPopUp/Card/StayButton"));
  EXPECT_FALSE(Shown(kQuitPopUp));
  EXPECT_FALSE(session().quitRequested());
  Key("AC Back");
  ASSERT_TRUE(Shown(kQuitPopUp)) << "a phone's back button is Escape";
  EXPECT_TRUE(Click("QuitConfirm/QuitPopUp/Card/QuitButton"));
  EXPECT_TRUE(session().quitRequested());
}

TEST_F(ShortcutKeysTest, TheQuestionShowsOverTheLoadingScreen) {
  scene::SessionDef def = Def();
  // An advertising SDK that does not start keeps the loading screen up (sheets that never
  // arrive no longer do: the game opens on the shipped ones).
  def.ads.initSucceeds = false;
  scene::GameSession loading(def);
  ASSERT_TRUE(loading.ok()) << loading.error();
  for (int i = 0; i < 30; ++i) loading.Step(kFrame);
  ASSERT_FALSE(loading.scene().Find("Canvas")->activeInHierarchy());
  loading.scene().input().KeyDown("Escape");
  loading.Step(kFrame);
  EXPECT_TRUE(loading.scene().Find(kQuitPopUp)->activeInHierarchy());
}

TEST_F(ShortcutKeysTest, WhileTheQuestionIsShownATouchOnTheBoardLandsOnItsBackdrop) {
  Start();
  Key("Escape");
  // The point is the centre of a bed, where a touch would otherwise find the board. The overlap
  // query must return the question's own collider there.
  const engine::Vec2 bed = Bed(0).WorldPosition().xy();
  engine::Collider2D* hit = engine::Physics2D::OverlapPoint(scene().root(), bed);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject()->Path(), kQuitPopUp);
}

TEST_F(ShortcutKeysTest, MSwitchesTheSoundAsTheSettingsButtonDoes) {
  Start();
  // M is a toggle, so the checks below mean something only from a known start.
  ASSERT_EQ(Volume(), 1);
  Key("M");
  EXPECT_EQ(Volume(), 0) << "with the settings pop-up closed";
  Key("M");
  EXPECT_EQ(Volume(), 1);
  nav().SettingsPopUp();
  EXPECT_TRUE(Click("Canvas/Popups/SettingsPopUp/SoundButton"));
  EXPECT_EQ(Volume(), 0);
  Key("M");
  EXPECT_EQ(Volume(), 1) << "the key and the button switch the same sound";
}

}  // namespace
}  // namespace rewards_testing
