/*
 * Extends the board fixture's scene description, loads it and gives tests short ways to reach its
 * objects and let time pass. A PowerUpsSetup goes through PowerUpsJson into LoadPowerUps, which
 * replaces the scene and runs one frame. The accessors look objects up in the current scene, so
 * references taken before a load must not be used after it. The description is patched by array
 * position and therefore depends on the order in which BoardJson lists its objects.
 */
#pragma once

// The board fixture with the timed power-ups wired in: the double-income button, pop-up and
// countdown, the balloon-mode countdown, the gift spawner with its label and preview, the
// flying balloon, the spin-wheel and withdrawal windows, the four power-up announcements and
// the rewarded-ad controller (no advertising SDK: at 600 Cash and above no video is available).

#include <string>
#include <vector>

#include "board/spawner.h"
#include "tests/board/board_fixture.h"

namespace board_testing {

// A case that names `board` replaces the whole BoardSetup, so it has to repeat `cashFeatures =
// false` if it wants no offers.
struct PowerUpsSetup {
  BoardSetup board = {.beds = 6, .openBeds = 6, .cashFeatures = false};
  // Seconds until the balloon appears. The default outlasts the tests that play a full
  // three-minute mode, so the balloon stays out of them.
  std::int32_t balloonSpawnInterval = 240;
  // Seconds between two steps of the gift countdown; the spawner raises values below 1 to 1.
  float period = 1;
  // Read by highest level, counting from 1: a highest level of 3 takes the third entry, "3", which
  // is position 2 among the gifts.
  std::vector<std::string> boostPetLevels = {"1", "2", "3", "4"};
};

// The balloon flies along this line, below the beds.
inline constexpr engine::Vec2 kFlightFrom{400, -700}, kFlightTo{-400, -700};
// Shared with the flight test, which derives the midpoint and the end of the flight from these
// constants.
inline constexpr float kFlightSeconds = 12;

inline json PowerUpsJson(const PowerUpsSetup& setup) {
  json data = BoardJson(setup.board);
  json& systems = data["objects"][0]["children"];
  // The clip name that tests count with plays("balloon").
  systems[0]["components"][0]["sound8"] = "balloon";
  systems[1]["components"][0]["boostPetLevels"] = setup.boostPetLevels;
  json& nav = systems[2]["components"][0];
  nav["doubleMoneyPopUp"] = "Canvas/Popups/DoubleMoneyPopUp";
  nav["powerUpParent"] = "Canvas/Popups/PowerUpParent";
  nav["powerUpPopUps"] = {"Canvas/Popups/PowerUpParent/Boost", "Canvas/Popups/PowerUpParent/CrazyMode",
                          "Canvas/Popups/PowerUpParent/CatShower", "Canvas/Popups/PowerUpParent/Prize"};
  nav["popUps"].push_back("Canvas/Popups/DoubleMoneyPopUp");
  json& game = systems[4]["components"][0];
  game["doubleMoneyTimerText"] = "Canvas/DoubleMoneyCountdown/Text";
  game["doubleMoneyButton"] = "Canvas/DoubleMoneyButton";
  game["balloonTimerText"] = "Canvas/BalloonCountdown";
  game["balloon"] = "Canvas/Balloon";
  game["fortuneWindow"] = "Canvas/FortuneWindow";
  game["withdrawalWindow"] = "Canvas/WithdrawalWindow";
  game["balloonSpawnInterval"] = setup.balloonSpawnInterval;
  // Appending may move the elements of the array, which would leave `nav` and `game` dangling. All
  // edits through those references are therefore made above this line.
  systems.push_back(json::parse(R"({"name": "Ads", "components": [{"type": "GoogleAdMobController"}]})"));
  json spawner = json::parse(R"({"name": "Spawner", "components": [{"type": "Spawner",
    "objectToSpawnImage": "Canvas/Gift/Preview", "objectsToSpawn": "@Cats/*",
    "timerText": "Canvas/Gift/Text"}]})");
  // push_back stores a copy, so the period has to be set before the spawner is appended.
  spawner["components"][0]["period"] = setup.period;
  systems.push_back(spawner);

  json& canvas = data["objects"][1]["children"];
  json balloon = json::parse(R"({"name": "Balloon", "active": false, "size": [130, 175],
    "components": [{"type": "Collider2D"}, {"type": "Animator", "states": ["BalloonAnimation"]},
                   {"type": "Balloon", "poofEffect": "@Poof"}]})");
  json& flight = balloon["components"][2];
  flight["flightFrom"] = {kFlightFrom.x, kFlightFrom.y};
  flight["flightTo"] = {kFlightTo.x, kFlightTo.y};
  flight["flightSeconds"] = kFlightSeconds;
  for (json o : json::parse(R"([
      {"name": "DoubleMoneyButton", "components": [{"type": "Button"}]},
      {"name": "DoubleMoneyCountdown", "active": false,
       "children": [{"name": "Text", "components": [{"type": "Text", "text": "03 : 00"}]}]},
      {"name": "BalloonCountdown", "active": false, "components": [{"type": "Text", "text": "03 : 00"}]},
      {"name": "Gift", "children": [{"name": "Preview", "components": [{"type": "Image"}]},
                                    {"name": "Text", "components": [{"type": "Text"}]}]},
      {"name": "FortuneWindow", "active": false},
      {"name": "WithdrawalWindow", "active": false}])"))
    canvas.push_back(o);
  // Appended only after the flight values are filled in, since later edits to `balloon` would not
  // reach the scene.
  canvas.push_back(balloon);
  // Position 8 is the pop-up parent that BoardJson created; appending to the canvas does not shift
  // it. The reference is taken after the last append, because an append could invalidate it.
  json& popups = canvas[8]["children"];
  popups.push_back(json::parse(R"({"name": "DoubleMoneyPopUp", "active": false,
    "components": [{"type": "Animator", "states": ["PopUpOpen", "PopUpClose"]}]})"));
  // The cat shower's picture is its fourth child; the prize's icon and text its second and third.
  popups.push_back(json::parse(R"({"name": "PowerUpParent", "active": false, "children": [
    {"name": "Boost", "active": false}, {"name": "CrazyMode", "active": false},
    {"name": "CatShower", "active": false, "children": [{"name": "A"}, {"name": "B"}, {"name": "C"},
      {"name": "Cat", "components": [{"type": "Image"}]}]},
    {"name": "Prize", "active": false, "children": [{"name": "A"},
      {"name": "Icon", "components": [{"type": "Image"}]},
      {"name": "Text", "components": [{"type": "Text"}]}]}]})"));
  data["templates"].push_back(json::parse(R"({"name": "Poof",
    "components": [{"type": "Animator", "states": ["PoofBurst"]},
                   {"type": "AutoDestroy", "lifetime": 0.6}]})"));
  return data;
}

class PowerUpsTest : public BoardTest {
 protected:
  // Can be called several times in one test. The store is left alone, so a test that needs a fresh
  // one clears it first.
  void LoadPowerUps(const PowerUpsSetup& setup = {}) {
    // The old scene is destroyed before the next is built, because the spawner is reached through
    // a static instance and two live scenes would share it.
    scene.reset();
    auto loaded = scene::LoadScene(PowerUpsJson(setup), services, registry);
    // A failure here returns from this method only, while load errors are reported below without
    // stopping the load.
    ASSERT_TRUE(loaded.scene);
    for (const auto& e : loaded.errors) ADD_FAILURE() << e;
    scene = std::move(loaded.scene);
    scene->Begin();
    // One row of prizes that is always won: the balloon's prize draw pays.
    GoogleSheetsDataLoad& t = tuning();
    for (auto* list :
         {&t.iPhone1, &t.iPhone2, &t.iphone4, &t.iphone10, &t.airpod1, &t.airpod2, &t.airpod4, &t.airpod10})
      *list = {"1"};
    t.items = {"1000"};
    t.points = {"2"};
    // The first frame also runs the first gift step: the label reads 10 while timeToSpawn is
    // already 9 when the test begins.
    Frames(1);
  }

  // Valid only once a scene has been loaded.
  Spawner& spawner() { return *Spawner::instance; }
  engine::GameObject& object(const std::string& path) {
    engine::GameObject* o = scene->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  std::string label(const std::string& path) { return object(path).GetComponent<engine::Text>()->text; }
  std::string giftLabel() { return label("Canvas/Gift/Text"); }
  engine::GameObject& balloon() { return object("Canvas/Balloon"); }
  engine::GameObject& doubleMoneyDisplay() { return object("Canvas/DoubleMoneyCountdown"); }
  engine::GameObject& balloonModeLabel() { return object("Canvas/BalloonCountdown"); }
  engine::Button& doubleMoneyButton() {
    return *object("Canvas/DoubleMoneyButton").GetComponent<engine::Button>();
  }
  // Counts within the recent plays that the audio object keeps. Tests that load several scenes
  // compare the count before and after an action instead of expecting a total.
  int plays(const std::string& clip) {
    int n = 0;
    for (const auto& r : audio.recent()) n += r.clip == clip ? 1 : 0;
    return n;
  }
  // Touches a point of the world for one frame.
  void Tap(engine::Vec2 world) {
    // The second frame lets the release be processed before the test looks at the result.
    scene->input().TouchDown(Screen(world));
    Frames(1);
    scene->input().TouchUp();
    Frames(1);
  }
  // Frames until `done` holds (at most `seconds`); returns whether it did.
  template <class Done>
  bool PlayUntil(Done done, double seconds) {
    // The condition is tested before each frame, so no time passes if it already holds. It is
    // called once more for the return value, so a condition with side effects must tolerate a
    // repeated call.
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) Frames(1);
    return done();
  }
  // Empties a bed, as a sale would.
  void Clear(std::size_t i) {
    // A bed that is already empty is left as it is.
    if (engine::GameObject* cat = catOn(i)) game().board().Remove(*cat);
  }
  // Uses level-3 cats and skips taken beds, so cats a test has placed stay. With no bed free, the
  // gift countdown waits at zero and adds no cat.
  void FillEveryBed() {
    for (std::size_t i = 0; i < beds().childCount(); ++i)
      if (!catOn(i)) Put("3", i);
  }
};

}  // namespace board_testing
