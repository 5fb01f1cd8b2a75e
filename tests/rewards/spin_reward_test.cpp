// The spin wheel in a small scene: a spin paid by a video, the prize granted before the
// lights, the lights' two laps and stop, the result panel, the sounds, and the spin button
// coming back when no video is granted or the draw ends early.
#include "rewards/spin_reward.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/google_sheets_data_load.h"
#include "core/game_events.h"
#include "core/game_handler.h"
#include "platform/app/wall_clock.h"
#include "platform/engine/audio.h"
#include "platform/engine/scene.h"
#include "platform/sdk/ad_sdk.h"
#include "platform/store/key_value_store.h"
#include "scene/game_components.h"
#include "scene/scene_loader.h"
#include "ui/navigation.h"

namespace {

using nlohmann::json;

constexpr const char* kPage = "Canvas/SpinPage";
// The fixed step of these tests. A light step of 0.1 s lasts six of them, so a test that looks
// once a frame sees each segment the lights pass.
constexpr double kFrame = 1.0 / 60;

// Builds the scene in two parts: the fixed objects come from the literal, and the eight segments
// are appended in a loop. The components name their objects by path, so renaming an object here
// means changing the strings that point to it as well.
json SpinScene() {
  json data = json::parse(R"json({
  "templates": [{"name": "Cats", "children": [{"name": "1", "components": [{"type": "CurrencyGenerator"}]}]}],
  "objects": [
    {"name": "Systems", "children": [
      {"name": "SoundManager",
       "components": [{"type": "SoundManager", "sound1": "click", "lottery": "lottery", "win": "win"}]},
      {"name": "Ads", "components": [{"type": "GoogleAdMobController"}, {"type": "Adjust"}]},
      {"name": "Tuning", "components": [{"type": "GoogleSheetsDataLoad"}]},
      {"name": "Navigation", "components": [{"type": "Navigation", "fader": "Canvas/Fader",
        "notificationPopUp": "Canvas/Message", "notificationText": "Canvas/Message/Text",
        "popUps": ["Canvas/SpinPage"]}]},
      {"name": "GameHandler", "components": [{"type": "GameHandler",
        "totalCurrencyText": "Canvas/BalanceText", "platformsParent": "Canvas/Beds", "catsList": "@Cats/*",
        "fortuneWindow": "Canvas/SpinPage"}]},
      {"name": "SpinReward", "components": [{"type": "SpinReward",
        "spinButton": "Canvas/SpinPage/SpinButton", "panel": "Canvas/SpinPage/ResultPanel",
        "iphonePiecesTxt": "Canvas/SpinPage/IPhoneFigure", "airPodPiecesTxt": "Canvas/SpinPage/AirPodFigure",
        "iphoneSlider": "Canvas/SpinPage/IPhoneBar", "airPodsSlider": "Canvas/SpinPage/AirPodBar",
        "checkinImages": ["Canvas/SpinPage/Check1", "Canvas/SpinPage/Check2", "Canvas/SpinPage/Check3"],
        "delay": 0.1}]}
    ]},
    {"name": "Canvas", "children": [
      {"name": "BalanceText", "components": [{"type": "Text", "text": "0"}]},
      {"name": "Beds", "children": [{"name": "Bed1", "tag": "Platform"}]},
      {"name": "Fader", "active": false},
      {"name": "Message", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
      {"name": "SpinPage", "active": false,
       "components": [{"type": "CallOnEnable", "spin": "Systems/SpinReward"}],
       "children": [
        {"name": "SpinButton", "components": [{"type": "Button"}]},
        {"name": "ResultPanel", "active": false, "children": [
          {"name": "Prize", "components": [{"type": "Image"}]},
          {"name": "Text", "components": [{"type": "Text", "text": "(none)"}]}]},
        {"name": "IPhoneFigure", "components": [{"type": "Text"}]},
        {"name": "AirPodFigure", "components": [{"type": "Text"}]},
        {"name": "IPhoneBar", "components": [{"type": "Slider", "maxValue": 200, "wholeNumbers": true}]},
        {"name": "AirPodBar", "components": [{"type": "Slider", "maxValue": 50, "wholeNumbers": true}]},
        {"name": "Check1", "components": [{"type": "Image", "sprite": "mark"}]},
        {"name": "Check2", "components": [{"type": "Image", "sprite": "mark"}]},
        {"name": "Check3", "components": [{"type": "Image", "sprite": "mark"}]}]}
    ]}
  ]})json");
  // These two lines reach into the literal by position: the sixth child of Systems is SpinReward,
  // and the fifth child of Canvas is SpinPage. An object inserted before either of them shifts the
  // index.
  json& spin = data["objects"][0]["children"][5]["components"][0];
  json& page = data["objects"][1]["children"][4]["children"];
  for (int i = 0; i < 8; ++i) {
    const std::string name = "Segment" + std::to_string(i);
    // The first push_back turns the missing "rewardImages" into an array. The order of pushing
    // matters: entry i has to be segment i, because the tests compare the drawn number with the
    // object of that name.
    spin["rewardImages"].push_back(std::string(kPage) + "/" + name);
    // Each segment has its own prize sprite, "prize0" to "prize7", so the sprite seen on the
    // result panel tells which segment it was taken from.
    page.push_back(
        {{"name", name},
         {"components", json::array({{{"type", "Image"}}})},
         {"children",
          json::array({{{"name", "Prize"},
                        {"components",
                         json::array({{{"type", "Image"}, {"sprite", "prize" + std::to_string(i)}}})}}})}});
  }
  return data;
}

// Holds the services outside the scene, so that a test can drop the scene and load another on the
// same store, audio, clock and ads. What a test leaves in them carries over to its next Load.
class SpinTest : public ::testing::Test {
 protected:
  // The services keep plain pointers to the fixture's members. Assigning a fresh Audio later
  // replaces the contents in place, so the pointer stays good.
  SpinTest() {
    services.store = &store;
    services.audio = &audio;
    services.wallClock = &wallClock;
    services.ads = &ads;
    scene::RegisterGameComponents(registry);
  }
  // The scene goes while the store, audio, clock and ads it was given are still alive.
  ~SpinTest() override { scene.reset(); }

  void Load(const std::function<void(json&)>& change = {}) {
    json data = SpinScene();
    if (change) change(data);
    auto loaded = scene::LoadScene(data, services, registry);
    ASSERT_TRUE(loaded.scene);
    // Each loader error is a failure that does not stop the test, so one run lists them all.
    for (const auto& e : loaded.errors) ADD_FAILURE() << e;
    scene = std::move(loaded.scene);
    scene->Begin();
    // The points by level and a prize table of two rows: below 30 pieces, and below 60.
    GoogleSheetsDataLoad& t = tuning();
    // The list is read by the position HighestLevel gives, counted from 0, and the position is 1
    // when that key is absent. The three entries therefore pay 10, 2000 and 30.
    t.randomPointsRewarded = {"10", "2.0K", "30"};
    t.items = {"30", "60"};
    // Both rows have T = 10 + 20 / 2 = 20: 9 values win the single piece and 11 win points. A test
    // that needs a certain prize has to change these weights first.
    t.iPhone1 = t.airpod1 = {"10", "10"};
    t.iPhone2 = t.iphone4 = t.iphone10 = t.airpod2 = t.airpod4 = t.airpod10 = {"0", "0"};
    t.points = {"20", "20"};
    Frames(1);
  }
  // Frames with the SDK's answers between them, as the session runs them.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // The poll comes last, so the SDK answers at the time the step has just reached, and what
      // the scene does about it over time begins with the next frame.
      wallClock.Advance(kFrame);
      scene->Step(kFrame);
      ads.Poll(scene->clock().realTime());
    }
  }
  // Rounds because the division may land just under a whole number; cutting it off would then lose
  // a frame. 0.45 s is 27 frames.
  void Play(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  // The accessors look up the current scene's objects on each call, so they work again after a
  // reload. A reference kept from one scene must not be used after scene.reset().
  SpinReward& spin() { return *SpinReward::Instance; }
  GoogleSheetsDataLoad& tuning() { return *GoogleSheetsDataLoad::instance; }
  engine::GameObject& panel() { return *scene->Find(std::string(kPage) + "/ResultPanel"); }
  // Child 0 of the panel is the prize image and child 1 the text, by their order in the scene. The
  // text starts as "(none)", which lets a test see that nothing wrote to it.
  std::string panelText() { return panel().GetChild(1)->GetComponent<engine::Text>()->text; }
  std::string text(const std::string& name) {
    return scene->Find(std::string(kPage) + "/" + name)->GetComponent<engine::Text>()->text;
  }
  engine::Image& segment(int i) {
    return *scene->Find(std::string(kPage) + "/Segment" + std::to_string(i))->GetComponent<engine::Image>();
  }
  bool buttonEnabled() { return spin().spinButton->interactable; }
  int plays(const std::string& clip) {
    int n = 0;
    for (const auto& r : audio.recent()) n += r.clip == clip ? 1 : 0;
    return n;
  }
  // Both kinds' pieces at or above every threshold: no prize, the wheel stops where it did.
  void HoldEveryPiece() {
    // The last threshold is 60 and a row is chosen only while the count is below it, so 59 would
    // still draw from the second row. Both kinds are set because either may be the one drawn.
    store.SetInt("iPhone", 60);
    store.SetInt("AirPod", 60);
  }
  // Only a single piece can be won (no points): the weights of the remainder are 0.
  void OnlySinglePieces() {
    tuning().points = {"0", "0"};
    // T = 1000000 + 0 / 2. Values 1 to 999999 win the piece, but value 0 still falls to the
    // points. With a weight of 10 that would be one draw in ten; here it is one in a million.
    tuning().iPhone1 = tuning().airpod1 = {"1000000", "1000000"};
  }

  store::MemoryStore store;
  engine::Audio audio;
  engine::ManualWallClock wallClock{1710061200};
  engine::SimulatedAdSdk ads{engine::SimulatedAdSdkDef{.videoSeconds = 5}};
  engine::Services services;
  engine::ComponentRegistry registry;
  // Declared last, so it is also the first member to be destroyed.
  std::unique_ptr<engine::Scene> scene;
};

TEST_F(SpinTest, ASpinAsksForItsVideoAndGrantsThePrizeBeforeTheLights) {
  Load();
  OnlySinglePieces();
  Navigation::instance->SpinPopUp();
  spin().Spin();
  EXPECT_FALSE(buttonEnabled());
  EXPECT_EQ(plays("click"), 2) << "the page's open and the spin's press";
  Play(0.45);
  EXPECT_EQ(GameHandler::instance->videoRewardId, 0) << "the video is asked for after half a second";
  Play(0.1);
  // Below the video threshold the reward comes at once: the prize is granted, the lights start.
  EXPECT_EQ(GameHandler::instance->videoRewardId, 7);
  // The spin may draw either kind, so the two counts are added. Segment 1 is the AirPods piece and
  // segment 6 the iPhone piece.
  EXPECT_EQ(store.GetInt("iPhone", 0) + store.GetInt("AirPod", 0), 1);
  EXPECT_TRUE(spin().rand == 1 || spin().rand == 6) << spin().rand;
  EXPECT_EQ(store.GetInt("AdsWatched", 0), 1);
  EXPECT_EQ(plays("lottery"), 1);
  EXPECT_TRUE(spin().spinning());
  EXPECT_EQ(text("IPhoneFigure"), "0/200") << "the bars wait for the result";
  EXPECT_FALSE(buttonEnabled());

  // Long enough for either segment: stopping on 6 takes (16 + 6 + 1) * 0.1 + 1 = 3.3 s from the
  // start of the lights, and on 1 it takes 2.8 s.
  Play(4);
  EXPECT_TRUE(panel().activeSelf());
  EXPECT_TRUE(buttonEnabled());
  EXPECT_EQ(plays("win"), 1);
  const bool iphone = spin().rand == 6;
  EXPECT_EQ(panelText(), iphone ? "You received 1 Phone piece" : "You received 1 Earbud piece");
  EXPECT_EQ(panel().GetChild(0)->GetComponent<engine::Image>()->sprite,
            "prize" + std::to_string(spin().rand));
  EXPECT_EQ(text("IPhoneFigure"), iphone ? "1/200" : "0/200");
  EXPECT_EQ(text("AirPodFigure"), iphone ? "0/50" : "1/50");
  EXPECT_EQ(spin().iphoneSlider->value(), iphone ? 1 : 0);
  EXPECT_EQ(spin().litSegment(), spin().rand) << "the drawn segment stays lit";
  // Blue is what tells the two colours apart: a white segment has 1, a lit one less than half.
  EXPECT_LT(segment(spin().rand).color.b, 0.5f) << "lit yellow";

  spin().ClosePanel();
  EXPECT_FALSE(panel().activeSelf());
  // No frame runs between this call and the check below, so the repainting has to happen within
  // Spin itself, before the wait for the video.
  spin().Spin();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(segment(i).color.b, 1) << "a new spin draws every segment white";
}

// StartSpin is called directly, which leaves out the video. With every piece held the draw finds
// no row and leaves rand alone, so the test picks the segment on which the lights stop.
TEST_F(SpinTest, TheLightsRunTwoLapsAndStopOnTheDrawnSegmentInTheThird) {
  Load();
  HoldEveryPiece();
  spin().rand = 3;  // the segment of the previous spin
  spin().StartSpin();
  const double start = scene->clock().time();
  std::vector<int> lit;
  double panelAt = -1;
  // Ends when the panel opens, or after 4 s so that a wheel that never stops fails the test
  // instead of hanging it. A panelAt of -1 means the panel has not been seen.
  while (scene->clock().time() - start < 4 && panelAt < 0) {
    Frames(1);
    // A negative litSegment means none is lit. A segment is noted only when it differs from the
    // last one, so the frames it stays lit count once.
    if (spin().litSegment() >= 0 && (lit.empty() || lit.back() != spin().litSegment()))
      lit.push_back(spin().litSegment());
    int yellow = 0;
    for (int i = 0; i < 8; ++i) yellow += segment(i).color.b < 0.5f ? 1 : 0;
    ASSERT_LE(yellow, 1) << "exactly one segment is lit at a time";
    if (panel().activeSelf()) panelAt = scene->clock().time() - start;
  }
  const std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3};
  EXPECT_EQ(lit, expected);
  // (16 + 3 + 1) steps of 0.1 s, then a second.
  EXPECT_NEAR(panelAt, 3.0, 2 * kFrame);
  EXPECT_EQ(spin().rewardTracker, 0);
  EXPECT_EQ(panelText(), "(none)") << "nothing was won: no text changes";
  EXPECT_EQ(store.GetInt("iPhone", 0), 60);
  EXPECT_EQ(store.GetInt("AirPod", 0), 60);
}

TEST_F(SpinTest, TheStepDelayIsTheScenes) {
  Load();
  HoldEveryPiece();
  spin().delay = 0.05f;
  spin().rand = 7;
  spin().StartSpin();
  // The panel is due at 24 * 0.05 + 1 = 2.2 s. This stops at 2.15 s, and the next 0.1 s passes the
  // mark.
  Play((16 + 7 + 1) * 0.05 + 1 - 0.05);
  EXPECT_FALSE(panel().activeSelf());
  Play(0.1);
  EXPECT_TRUE(panel().activeSelf());
}

TEST_F(SpinTest, PointsPayTheHighestLevelsEntry) {
  Load();
  // HighestLevel absent: position 1, "2.0K".
  spin().UpdateSliderValue("cash", 10);
  // The 10 passed in is not what is paid: for "cash" the entry at the level's position decides the
  // amount.
  EXPECT_EQ(GameHandler::instance->totalCurrency, 2000);
  EXPECT_EQ(panelText(), "Points Rewarded: 2.0K");
  store.SetInt("HighestLevel", 2);
  spin().UpdateSliderValue("cash", 10);
  // Position 2 holds "30", which is added to the 2000 already there.
  EXPECT_EQ(GameHandler::instance->totalCurrency, 2030);
  EXPECT_EQ(panelText(), "Points Rewarded: 30");
}

TEST_F(SpinTest, PiecesRoundToTheNearestWholeAndTheBalloonsPrizeIsGrantedToo) {
  Load();
  spin().UpdateSliderValue("iphone", 2.5f);  // halves go to the even number
  EXPECT_EQ(store.GetInt("iPhone", 0), 2);
  EXPECT_EQ(panelText(), "You received 2 Phone pieces") << "what was added, in the game's own words";
  // A prize won outside the wheel arrives as an event and goes through the same grant, so it
  // changes the store and the panel's text without a spin.
  scene->events().Publish(core::PiecesWon{"airpod", 4});
  EXPECT_EQ(store.GetInt("AirPod", 0), 4);
  EXPECT_EQ(panelText(), "You received 4 Earbud pieces");
  // Anything else grants nothing.
  spin().UpdateSliderValue("", 1);
  spin().UpdateSliderValue("gold", 5);
  EXPECT_EQ(store.GetInt("iPhone", 0), 2);
  EXPECT_EQ(store.GetInt("AirPod", 0), 4);
  EXPECT_EQ(GameHandler::instance->totalCurrency, 0);
}

TEST_F(SpinTest, ShowingThePageRedrawsTheBarsAndTheCheckInMarks) {
  Load();
  // The counts are written after Load has run its frame, so the figures below can be right only if
  // opening the page reads the store again.
  store.SetInt("iPhone", 7);
  store.SetInt("AirPod", 70);
  store.SetInt("DailyUnlocked", 2);
  Navigation::instance->SpinPopUp();
  EXPECT_EQ(text("IPhoneFigure"), "7/200");
  EXPECT_EQ(text("AirPodFigure"), "70/50");
  EXPECT_EQ(spin().iphoneSlider->value(), 7);
  EXPECT_EQ(spin().airPodsSlider->value(), 50) << "the bar is full; the figure tells the count";
  // Two days are unlocked, so the first two marks take the prize sprite of segment 0 and the third
  // keeps the one the scene gave it.
  for (const char* check : {"Check1", "Check2"})
    EXPECT_EQ(scene->Find(std::string(kPage) + "/" + check)->GetComponent<engine::Image>()->sprite, "prize0");
  EXPECT_EQ(scene->Find(std::string(kPage) + "/Check3")->GetComponent<engine::Image>()->sprite, "mark");
  // The page stays open while the game runs on: the wheel turns on the game's clock.
  Play(1.5);
  EXPECT_EQ(scene->clock().timeScale(), 1);
  Navigation::instance->CloseSpinPopUp();
  EXPECT_FALSE(GameHandler::instance->fortuneWindow->activeSelf());
  EXPECT_FALSE(scene->Find("Canvas/Fader")->activeSelf());
}

TEST_F(SpinTest, TheSpinButtonComesBackWhenNoVideoIsGranted) {
  struct Case {
    const char* name;
    bool available;
    bool closeEarly;
  };
  for (const Case& c : {Case{"no_video_available", false, false}, Case{"video_closed_early", true, true}}) {
    SCOPED_TRACE(c.name);
    // The old scene goes before Load builds the next, so the two never exist together; their
    // components are reached through static instances.
    scene.reset();
    store.SetFloat("Cash", 600);  // a video is needed
    ads.def().rewardedAvailable = c.available;
    Load();
    Play(0.1);  // the SDK is up
    spin().Spin();
    Play(0.6);
    if (c.closeEarly) {
      ASSERT_TRUE(ads.VideoSecondsLeft().has_value()) << "the video plays";
      EXPECT_FALSE(buttonEnabled());
      // Two of the video's five seconds, so the close comes before any reward. The frame after
      // CloseVideo lets the SDK's answer reach the scene.
      Play(2);
      ads.CloseVideo();
      Frames(1);
    } else {
      EXPECT_EQ(Navigation::instance->notices().back(), "No Ads Available");
    }
    EXPECT_TRUE(buttonEnabled());
    EXPECT_FALSE(spin().spinning());
    EXPECT_EQ(store.GetInt("iPhone", 0) + store.GetInt("AirPod", 0), 0) << "nothing is drawn";
    EXPECT_EQ(plays("lottery"), 0);
    store.DeleteKey("Cash");
    // The store and the audio outlive the scene, so the next case would otherwise start with this
    // one's cash and sounds.
    audio = engine::Audio{};
  }
}

TEST_F(SpinTest, AVideoWatchedToItsEndTurnsTheWheel) {
  store.SetFloat("Cash", 600);
  Load();
  OnlySinglePieces();
  Play(0.1);
  spin().Spin();
  Play(0.6);
  ASSERT_TRUE(ads.VideoSecondsLeft().has_value());
  // The video was asked for half a second into the 0.6 s above, so about 0.1 s of it has played.
  // Five more seconds pass its end and leave the lights only just started.
  Play(5);  // the video ends: its reward first, then its close
  EXPECT_TRUE(spin().spinning());
  EXPECT_FALSE(buttonEnabled()) << "the close after the reward does not free the button";
  EXPECT_EQ(store.GetInt("iPhone", 0) + store.GetInt("AirPod", 0), 1);
  Play(4);
  EXPECT_TRUE(panel().activeSelf());
  EXPECT_TRUE(buttonEnabled());
}

// Each case spoils the tuning in a different place, the table's row or the points to be paid, and
// all must end alike: no grant, no lights, and a button that can be pressed again.
TEST_F(SpinTest, ADrawThatEndsEarlyGrantsNothingAndFreesTheButton) {
  struct Case {
    const char* name;
    std::function<void(GoogleSheetsDataLoad&)> spoil;
  };
  const Case cases[] = {
      {"threshold_not_a_number",
       [](GoogleSheetsDataLoad& t) {
         t.items = {"30 pieces", "60"};
       }},
      {"weights_missing", [](GoogleSheetsDataLoad& t) { t.iPhone1.clear(), t.airpod1.clear(); }},
      // Only points can be won, and the highest level has no entry: nothing can be paid.
      {"no_points_entry",
       [](GoogleSheetsDataLoad& t) {
         // With no piece weights T = 0 + 40 / 2 = 20 and every value goes to the points.
         // HighestLevel is absent, so position 1 is looked up in a list that has only position 0.
         t.iPhone1 = t.airpod1 = {"0", "0"};
         t.points = {"40", "40"};
         t.randomPointsRewarded = {"10"};
       }},
      {"points_entry_not_whole",
       [](GoogleSheetsDataLoad& t) {
         t.iPhone1 = t.airpod1 = {"0", "0"};
         t.points = {"40", "40"};
         // Position 1 exists this time, but "1.5K" does not expand to an amount.
         t.randomPointsRewarded = {"10", "1.5K"};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.reset();
    audio = engine::Audio{};
    Load();
    // Has to follow Load, which fills the tuning itself and would overwrite the change.
    c.spoil(tuning());
    // A mark to be found again below: a draw that ends early must not touch the segment of the
    // previous spin.
    spin().rand = 5;
    spin().Spin();
    Play(0.6);
    EXPECT_TRUE(buttonEnabled());
    EXPECT_FALSE(spin().spinning());
    EXPECT_EQ(plays("lottery"), 0) << "the wheel does not turn";
    // Longer than the longest spin, (16 + 7 + 1) * 0.1 + 1 = 3.4 s, so a wheel that had started
    // after all would have opened the panel by now.
    Play(4);
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_EQ(spin().rand, 5);
    EXPECT_EQ(store.GetInt("iPhone", 0) + store.GetInt("AirPod", 0), 0);
    EXPECT_EQ(GameHandler::instance->totalCurrency, 0);
  }
}

}  // namespace
