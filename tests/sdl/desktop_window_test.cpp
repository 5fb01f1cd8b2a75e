// What makes the window a desktop window, in its pure parts and on the real scene drawn off
// screen: which frames are drawn (the frame's signature and the redraw rule), the keyboard's
// focus among the buttons and its ring, the kept window placement, and the full-screen keys.
#include <filesystem>
#include <fstream>
#include <functional>

#include "frontends/sdl/frame_signature.h"
#include "frontends/sdl/key_focus.h"
#include "frontends/sdl/pointer_input.h"
#include "frontends/sdl/redraw_rule.h"
#include "frontends/sdl/window_placement.h"
#include "frontends/sdl/window_state.h"
#include "tests/sdl/screen_fixture.h"
#include "ui/navigation.h"

namespace {

using sdltest::ScreenTest;

// Drives the game scene off screen and checks, frame by frame, what decides whether and how the
// window is drawn. The fixture class renders first and then reads the painter's item list, so its
// signatures, button lists and Tab presses describe the picture just painted. Tests built on it
// step time with Run, change the scene, and compare hashes, focus or pixels. The remaining tests
// need no scene: they feed tables of cases to the redraw rule, the window placement functions and
// the full-screen key check. The placement tests that touch the disk write below the test's temp
// folder.
class FrameTest : public ScreenTest {
 protected:
  // Renders before hashing, because the painter's items and overlay belong to the last picture
  // drawn. Some tests call it and drop the result, just to have that frame drawn.
  sdl::FrameSignature Signature() {
    Render();
    sdl::Painter& painter = screen_->painter();
    return sdl::SignatureOf(painter.items(), painter.overlay());
  }
  // Reads the last rendered items without rendering again, so call Render after a change to the
  // scene. Paths are returned instead of pointers, so a list stays comparable after later renders.
  std::vector<std::string> Focusable() {
    std::vector<std::string> paths;
    for (const engine::GameObject* b : sdl::FocusableButtons(screen_->painter().items()))
      paths.push_back(b->Path());
    return paths;
  }
  // The fresh render gives FocusKey the buttons that are on screen now. It also asserts that the
  // key was consumed, so a Tab that falls through to the game fails the test.
  void Tab(sdl::PointerInput& input, bool back = false) {
    Render();
    ASSERT_TRUE(input.FocusKey("Tab", back, false, screen_->painter().items()));
  }
  engine::GameObject& Find(const std::string& path) { return *scene().Find(path); }
};

// One edit of the scene that must alter the frame's hash; the name is the trace shown when it does
// not.
struct ChangeCase {
  const char* name;
  std::function<void(engine::Scene&)> change;
};

// First shows that the hash holds still, then that it reacts. The pop-up gets 1.5 s to pause the
// game, so the next second of steps can add nothing to the picture. Without that quiet baseline, a
// changed hash in the cases below could come from the scene moving by itself.
TEST_F(FrameTest, AFrameSignatureStaysWhileNothingChangesAndCatchesWhatTheRendererReads) {
  Run(0.5);
  // Time stands still under a pop-up once it has paused the game.
  Navigation::instance->SettingsPopUp();
  Run(1.5);
  const sdl::FrameSignature still = Signature();
  Run(1);
  EXPECT_EQ(Signature().hash, still.hash) << "a second of steps under the paused pop-up shows nothing new";
  EXPECT_FALSE(still.moving);

  const char* title = "Canvas/Popups/SettingsPopUp/Title";
  const ChangeCase cases[] = {
      {"a label's text",
       [&](engine::Scene& s) { s.Find(title)->GetComponent<engine::Text>()->text = "Sound"; }},
      {"a label's colour",
       [&](engine::Scene& s) { s.Find(title)->GetComponent<engine::Text>()->color.g = 0; }},
      {"a label's font size",
       [&](engine::Scene& s) { s.Find(title)->GetComponent<engine::Text>()->fontSize += 2; }},
      {"a picture",
       [](engine::Scene& s) {
         s.Find("Canvas/Popups/SettingsPopUp/SoundButton")->GetComponent<engine::Image>()->sprite =
             "button_buy";
       }},
      {"a picture's colour",
       [](engine::Scene& s) {
         s.Find("Canvas/Popups/SettingsPopUp/SoundButton")->GetComponent<engine::Image>()->color.a = 0.5f;
       }},
      {"a fill",
       [](engine::Scene& s) {
         s.Find("Canvas/Popups/SettingsPopUp/SoundButton")->GetComponent<engine::Image>()->fillAmount = 0.5f;
       }},
      {"a move",
       [](engine::Scene& s) { s.Find("Canvas/Popups/SettingsPopUp/SoundButton")->localPosition.x += 1; }},
      {"a button that can no longer be pressed",
       [](engine::Scene& s) {
         s.Find("Canvas/Popups/SettingsPopUp/SoundButton")->GetComponent<engine::Button>()->interactable =
             false;
       }},
      {"something hidden",
       [](engine::Scene& s) { s.Find("Canvas/Popups/SettingsPopUp/SoundButton")->SetActive(false); }},
  };
  // The edits pile up on the same scene, so the hash is taken anew before each one. Hiding the
  // button stands last because the cases before it edit that same button and need it drawn.
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t before = Signature().hash;
    c.change(scene());
    EXPECT_NE(Signature().hash, before);
  }
}

TEST_F(FrameTest, TheBoardMovesWhileCatsEarnAndWhileAMergesBurstPlays) {
  // Every cat pops and floats its income each second: frames follow one another.
  Run(1.2);
  // The two signatures lie a single step of 1/60 s apart, so the difference has to come from the
  // running animation.
  const std::uint64_t a = Signature().hash;
  Run(1.0 / 60);
  EXPECT_NE(Signature().hash, a);
  // A merge's burst is drawn over real time by the front end itself.
  engine::Input& in = scene().input();
  const engine::Vec2 from =
      scene().camera().WorldToScreen(scene().Find("Canvas/Board/Beds/Bed1")->WorldPosition().xy());
  const engine::Vec2 to =
      scene().camera().WorldToScreen(scene().Find("Canvas/Board/Beds/Bed2")->WorldPosition().xy());
  // Draws the board before the drag starts. Press, move and release then get a step each, so the
  // scene sees them as separate input states.
  Signature();
  in.TouchDown(from);
  Run(1.0 / 60);
  in.TouchMove(to);
  Run(1.0 / 60);
  in.TouchUp();
  Run(1.0 / 60);
  // The painter learns of the merge by drawing the board after the drop, so this frame must come
  // before merges() is read. The next signature then reports the burst as movement.
  Signature();
  EXPECT_EQ(screen_->painter().board().merges(), 1);
  EXPECT_TRUE(Signature().moving) << "the burst plays";
}

// One question to the rule: `frame` is offered at time `at`, in seconds, with the window focused
// and visible as given. `required` marks a frame that must be drawn whatever the window's state,
// and `drawn` is the expected answer.
struct RedrawCase {
  const char* name;
  sdl::FrameSignature frame;
  double at;
  bool focused, visible, required;
  bool drawn;
};

TEST(RedrawRule, DrawsChangedFramesAtTheirRateCappedWithoutFocusAndNoneWhileHidden) {
  // `moving` has the same hash as `shown`, 7, so only its flag can make the rule draw it.
  const sdl::FrameSignature shown{7, false}, other{8, false}, moving{7, true};
  // After a frame of `shown` was drawn at t = 10.
  const RedrawCase cases[] = {
      {"the same picture", shown, 10.02, true, true, false, false},
      {"a changed picture", other, 10.02, true, true, false, true},
      {"a picture that moves by itself", moving, 10.02, true, true, false, true},
      {"unfocused, changed, too soon", other, 10.05, false, true, false, false},
      {"unfocused, changed, after the interval", other, 10.15, false, true, false, true},
      {"minimised or hidden, changed", other, 11, true, false, false, false},
      {"a frame a script reads, unchanged and hidden", shown, 10.01, false, false, true, true},
  };
  for (const RedrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The interval of 0.1 s matters without focus: at 10.05 only 0.05 s have passed since the draw
    // at 10, so the changed frame waits, while at 10.15 it is drawn. With focus, a change at 10.02
    // is drawn at once.
    sdl::RedrawRule rule(0.1);
    EXPECT_TRUE(rule.ShouldDraw(shown, 9, true, true, false)) << "the first frame";
    // ShouldDraw only answers; Drawn is what records the picture and its time. The caller must
    // report each frame it really drew, or later answers compare with the wrong one.
    rule.Drawn(shown, 10);
    EXPECT_EQ(rule.ShouldDraw(c.frame, c.at, c.focused, c.visible, c.required), c.drawn);
  }
  sdl::RedrawRule rule(0.1);
  // The last drawn frame was moving, so the still one is drawn although both hashes are 7. Once
  // that is recorded, the same frame is refused until Invalidate forgets what was shown.
  rule.Drawn(moving, 10);
  EXPECT_TRUE(rule.ShouldDraw(shown, 10.02, true, true, false)) << "once more when the movement stops";
  rule.Drawn(shown, 10.02);
  EXPECT_FALSE(rule.ShouldDraw(shown, 10.04, true, true, false));
  rule.Invalidate();
  EXPECT_TRUE(rule.ShouldDraw(shown, 10.06, true, true, false)) << "exposed or resized";
}

TEST_F(FrameTest, TabWalksTheUncoveredButtonsInReadingOrderAndEnterPressesTheFocusedOne) {
  Run(0.5);
  Render();
  const auto board = Focusable();
  ASSERT_GE(board.size(), 3u);
  EXPECT_EQ((std::vector<std::string>{board[0], board[1]}),
            (std::vector<std::string>{"Canvas/TopBar/Cash", "Canvas/TopBar/SettingsButton"}))
      << "the top row, from the left";
  EXPECT_EQ(board.back(), "Canvas/BottomBar/SpinButton") << "the bottom right corner last";

  Navigation::instance->SettingsPopUp();
  Run(0.5);
  Render();
  // The backdrop covers the board: only the pop-up's buttons, its corner first, then row by row.
  const std::string panel = "Canvas/Popups/SettingsPopUp/";
  const std::vector<std::string> settings = {panel + "CloseButton",    panel + "SoundButton",
                                             panel + "Motion/Button",  panel + "TextSize/Button",
                                             panel + "Numbers/Button", panel + "StatisticsButton",
                                             panel + "ExportButton",   panel + "ImportButton"};
  EXPECT_EQ(Focusable(), settings);
  sdl::PointerInput input;
  // Tab order is a ring. From no focus, Shift+Tab lands on the last of the eight buttons, Tab
  // wraps to the first, and eight more Tabs come back to it.
  Tab(input, true);
  EXPECT_EQ(input.keyFocus(), &Find(settings.back())) << "Shift+Tab from nothing: the last";
  Tab(input);
  EXPECT_EQ(input.keyFocus(), &Find(settings.front())) << "round to the first";
  for (std::size_t i = 0; i < settings.size(); ++i) Tab(input);
  EXPECT_EQ(input.keyFocus(), &Find(settings.front()));

  // A pointer press puts the focus away; Tab brings it back.
  input.Down(scene(), {5, 5}, screen_->painter().items());
  input.Up(scene(), {5, 5}, screen_->painter().items());
  EXPECT_EQ(input.keyFocus(), nullptr);
  Tab(input);
  const auto& items = screen_->painter().items();
  // The Tab after the pointer press started again at the first button, the close button, so Return
  // presses that one.
  EXPECT_TRUE(input.FocusKey("Return", false, false, items));
  EXPECT_FALSE(Find("Canvas/Popups/SettingsPopUp").activeInHierarchy()) << "Enter pressed the close button";
  Render();
  // Passing the input along lets the renderer drop a focus whose button is no longer drawn. After
  // that FocusKey returns false for Return, which leaves the key to the game.
  screen_->Render(scene(), &input);
  EXPECT_EQ(input.keyFocus(), nullptr) << "the button went with its pop-up";
  EXPECT_FALSE(input.FocusKey("Return", false, false, screen_->painter().items()))
      << "Enter goes to the game";
}

TEST_F(FrameTest, TheFocusedButtonShowsARing) {
  Run(0.5);
  Navigation::instance->SettingsPopUp();
  Run(1.5);
  sdl::PointerInput input;
  Render();
  // The picture without a ring, taken after 1.5 s so that the pop-up has settled. No time runs
  // between this copy and the second render, so differing pixels come from the focus alone. The
  // test owns the surface and frees it at the end.
  SDL_Surface* plain = Copy();
  Tab(input);
  Tab(input);
  ASSERT_EQ(input.keyFocus(), &Find("Canvas/Popups/SettingsPopUp/SoundButton"));
  screen_->Render(scene(), &input);
  Keep("focus-ring.png");
  const SDL_Rect b = BoxOf("Canvas/Popups/SettingsPopUp/SoundButton");
  // The ring runs just outside the button's edge, not over its middle.
  EXPECT_GT(Differing(plain, b.x - 4, b.y - 4, b.w + 8, 6), b.w / 2) << "along the top edge";
  EXPECT_EQ(Differing(plain, b.x + b.w / 4, b.y + b.h / 3, b.w / 2, b.h / 3), 0)
      << "the middle stays as it was";
  SDL_FreeSurface(plain);
}

// Only builds the path; nothing is created, which is why a name never written can stand for a
// missing file.
std::filesystem::path TempFile(const std::string& name) {
  return std::filesystem::path(::testing::TempDir()) / ("purrmerge-placement-" + name);
}

TEST(WindowPlacement, IsKeptAcrossRunsAndAFileThatIsNoPlacementOpensANewWindow) {
  const auto file = TempFile("kept.json");
  const sdl::WindowPlacement kept{720, 1280, 40, 60, true};
  std::string error;
  ASSERT_TRUE(sdl::SavePlacement(file, kept, &error)) << error;
  EXPECT_EQ(sdl::LoadPlacement(file), kept);
  // A successful save leaves no ".new" file beside the real one.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));

  const char* bad[] = {"",
                       "not json",
                       "[1, 2]",
                       "{\"width\": 0, \"height\": 960}",
                       "{\"width\": \"540\", \"height\": 960}",
                       "{\"width\": 540}",
                       "{\"width\": 1e300, \"height\": 960}",
                       "{\"width\": -5, \"height\": -5}"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // LoadPlacement reads it. Each case overwrites the file from the one before.
    std::ofstream(file, std::ios::trunc) << text;
    EXPECT_EQ(sdl::LoadPlacement(file), std::nullopt);
  }
  // A position without both halves is dropped, the rest kept.
  std::ofstream(file, std::ios::trunc) << R"({"width": 600, "height": 900, "x": 10, "fullscreen": "yes"})";
  // An x without a y clears both, and a "fullscreen" that is not a boolean counts as false, yet
  // the valid 600 by 900 survives.
  EXPECT_EQ(sdl::LoadPlacement(file), (sdl::WindowPlacement{600, 900, std::nullopt, std::nullopt, false}));
  EXPECT_EQ(sdl::LoadPlacement(TempFile("missing.json")), std::nullopt);
  EXPECT_FALSE(sdl::SavePlacement(TempFile("no-such-folder/window.json"), kept, &error));
  EXPECT_NE(error, "");
}

struct FitCase {
  const char* name;
  sdl::WindowPlacement kept, fitted;
};

// The displays sit side by side: the first spans x from 0 to 1920, the second from 1920 to 3200. A
// window at x 2000 is therefore kept, while one at 5000 lies past both and loses its position but
// not its size. Sizes are held between 180 by 320 and the display's own, so 4000 by 3000 becomes
// 1920 by 1050.
TEST(WindowPlacement, AKeptPlacementFitsTheDisplaysThereAreNow) {
  const std::vector<sdl::ScreenRect> displays{{0, 0, 1920, 1050}, {1920, 0, 1280, 1000}};
  const FitCase cases[] = {
      {"as it was", {540, 960, 100, 50, false}, {540, 960, 100, 50, false}},
      {"on the second display", {540, 960, 2000, 20, true}, {540, 960, 2000, 20, true}},
      {"off every display: centred",
       {540, 960, 5000, 20, false},
       {540, 960, std::nullopt, std::nullopt, false}},
      {"its top above the display: centred",
       {540, 960, 100, -400, false},
       {540, 960, std::nullopt, std::nullopt, false}},
      {"larger than any display", {4000, 3000, 0, 0, false}, {1920, 1050, 0, 0, false}},
      {"below the smallest size", {10, 10, 0, 0, false}, {180, 320, 0, 0, false}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sdl::FitPlacement(c.kept, displays), c.fitted);
  }
}

TEST(WindowPlacement, ANewWindowKeepsItsExactShapeWhenItMustShrinkToFit) {
  EXPECT_EQ(sdl::DefaultPlacement(540, 960, {{0, 0, 1920, 1080}}), (sdl::WindowPlacement{540, 960}));
  for (int height : {1000, 768, 600, 300}) {
    SCOPED_TRACE(height);
    const sdl::WindowPlacement p = sdl::DefaultPlacement(540, 960, {{0, 0, 1366, height}});
    // Cross-multiplied to test 9:16 without rounding; 540 by 960 gives 8640 on both sides. In
    // whole pixels this holds only for heights divisible by 16. On the 300 pixel display the two
    // bounds below meet at 320, so the window is 180 by 320 and taller than the screen.
    EXPECT_EQ(p.width * 16, p.height * 9);
    EXPECT_LE(p.height, std::max(height, 320));
    EXPECT_GE(p.height, 320);
  }
  // With no display known, the wished size is returned unshrunk.
  EXPECT_EQ(sdl::DefaultPlacement(540, 960, {}), (sdl::WindowPlacement{540, 960}));
}

TEST(FullscreenKeys, AreF11AndEnterWithAlt) {
  struct KeyCase {
    SDL_Keycode sym;
    Uint16 mod;
    bool fullscreen;
  };
  const KeyCase cases[] = {{SDLK_F11, KMOD_NONE, true},       {SDLK_RETURN, KMOD_LALT, true},
                           {SDLK_KP_ENTER, KMOD_RALT, true},  {SDLK_RETURN, KMOD_NONE, false},
                           {SDLK_RETURN, KMOD_LSHIFT, false}, {SDLK_f, KMOD_LALT, false}};
  for (const KeyCase& c : cases) {
    SDL_KeyboardEvent key{};
    // The event starts zeroed and only the key and its modifiers are set. Either Alt key counts,
    // with the main or the keypad Enter; Shift with Enter and Alt with F do not.
    key.keysym.sym = c.sym;
    key.keysym.mod = c.mod;
    EXPECT_EQ(sdl::IsFullscreenKey(key), c.fullscreen) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
  }
}

}  // namespace
