#pragma once

// A small board for the board tests: beds on a 3-column grid with colliders, a four-level
// catalogue whose top cat is "52", a sell zone, a stray object with a collider (the flying
// balloon's stand-in), and the controllers wired as in the game scene.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "board/drag_object.h"
#include "config/google_sheets_data_load.h"
#include "core/game_handler.h"
#include "core/iap_purchases.h"
#include "persistence/achievements.h"
#include "persistence/state_saving.h"
#include "platform/app/wall_clock.h"
#include "platform/engine/audio.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/widgets.h"
#include "rewards/cash_reward.h"
#include "scene/game_components.h"
#include "scene/scene_loader.h"
#include "ui/navigation.h"

namespace board_testing {

using nlohmann::json;

struct Level {
  std::string name, tag, price;
};
// Position p is level p + 1; the last one is the top level.
inline const std::vector<Level> kLevels = {
    {"1", "Kitten", "100"}, {"2", "Tabby", "2"}, {"3", "Tiger", "4100"}, {"52", "Lion", "9000"}};

inline constexpr const char* kBedsKey = "ActiveKennels";
inline std::string BedKey(std::size_t bed) { return "Kennel" + std::to_string(bed + 1) + "Cat"; }

struct BoardSetup {
  int beds = 9;
  int openBeds = 9;
  // Template names of the cats resting on the first beds when the scene loads ("" = none).
  std::vector<std::string> placed = {};
  bool cashFeatures = true;
  std::vector<std::int32_t> unlockKennelPoints = {};
};

// World position of bed i: three columns 300 apart, rows 300 apart from the top.
inline engine::Vec2 BedPosition(std::size_t i) {
  return {-300.0f + 300.0f * static_cast<float>(i % 3), 600.0f - 300.0f * static_cast<float>(i / 3)};
}
inline constexpr engine::Vec2 kSellZone{470, 800};
inline constexpr engine::Vec2 kStray{-470, 800};
inline constexpr engine::Vec2 kNowhere{0, 850};

inline json CatTemplate(const Level& level) {
  // The cat's collider (60 x 60 world units) is smaller than the bed's (170 x 170), so a drop
  // can aim at the bed beside the cat.
  json t = json::parse(R"({
    "size": [2.6, 2.6], "scale": [60, 60, 1],
    "components": [
      {"type": "SpriteRenderer"},
      {"type": "Collider2D", "boxSize": [1, 1]},
      {"type": "CurrencyGenerator", "currencyPerSecond": "0"},
      {"type": "DragObject"}],
    "children": [{"name": "Indicators", "components": [{"type": "Canvas"}],
                  "children": [{"name": "Badge", "components": [{"type": "SpriteRenderer"}]}]}]})");
  t["name"] = level.name;
  t["tag"] = level.tag;
  t["components"][0]["sprite"] = "cat_" + level.name;
  t["components"][2]["buyingPrice"] = level.price;
  return t;
}

inline json BoardJson(const BoardSetup& setup) {
  json data = json::parse(R"({
  "camera": {"worldHeight": 1920, "center": [0, 0], "aspect": 0.5625, "screenSize": [540, 960]},
  "templates": [
    {"name": "Cats", "children": []},
    {"name": "MergeEffect", "components": [{"type": "AutoDestroy", "lifetime": 0.8}]}],
  "objects": [
    {"name": "Systems", "children": [
      {"name": "SoundManager", "components": [{"type": "SoundManager", "sound1": "click", "sound2": "pickup",
        "sound3": "merge", "sound4": "buy", "sound5": "move", "sound9": "sell"}]},
      {"name": "Tuning", "components": [{"type": "GoogleSheetsDataLoad",
        "buyablePetLeves": ["B1", "B2", "B3", "B52"], "unlockablePetLevels": ["U1", "U2", "U3", "U52"],
        "dailyRewardsEarned": ["0,2", "6,4"], "perMerges": ["1,2", "2,3", "3,4"],
        "cashRewardAmountRange": [100, 500, 1000]}]},
      {"name": "Navigation", "components": [{"type": "Navigation",
        "fader": "Canvas/Popups/Fader", "newBedPopUp": "Canvas/Popups/NewBedPopUp",
        "autoMergePopUp": "Canvas/Popups/AutoMergePopUp",
        "popUps": ["Canvas/Popups/NewBedPopUp", "Canvas/Popups/AutoMergePopUp"]}]},
      {"name": "CashReward", "components": [{"type": "CashReward",
        "rewardRanges": [1, 2, 3, 4, 5, 6], "levelUpRewardRanges": [10, 20, 30, 40, 50, 60]}]},
      {"name": "GameHandler", "components": [{"type": "GameHandler",
        "totalCurrencyText": "Canvas/BalanceText", "platformsParent": "Canvas/Board/Beds",
        "kennelButton": "Canvas/NewBedButton",
        "autoMergetimerText": "Canvas/AutoMergeCountdown/Text", "autoMergeButton": "Canvas/AutoMergeButton",
        "catsList": "@Cats/*", "catsSpawnEffect": "@MergeEffect"}]},
      {"name": "IAPPurchases", "components": [{"type": "IAPPurchases",
        "purchasedMergesTxt": "Canvas/PurchasedMerges/Text"}]},
      {"name": "Achievements", "components": [{"type": "Achievements"}]},
      {"name": "StateSaving", "components": [{"type": "StateSaving",
        "NEW_CAT": "NewCat", "ACTIVE_KENNELS": "ActiveKennels", "TOTAL_CURRENCY": "TotalCurrency"}]}
    ]},
    {"name": "Canvas", "size": [1080, 1920], "children": [
      {"name": "BalanceText", "components": [{"type": "Text", "text": "0"}]},
      {"name": "Board", "children": [{"name": "Beds", "children": []}]},
      {"name": "SellZone", "tag": "Sell", "size": [130, 90], "components": [{"type": "Collider2D"}]},
      {"name": "Stray", "tag": "Balloon", "size": [130, 90], "components": [{"type": "Collider2D"}]},
      {"name": "NewBedButton", "components": [{"type": "Button"}]},
      {"name": "AutoMergeButton", "components": [{"type": "Button"}]},
      {"name": "AutoMergeCountdown", "active": false,
       "children": [{"name": "Text", "components": [{"type": "Text", "text": "03 : 00"}]}]},
      {"name": "PurchasedMerges", "children": [{"name": "Text", "components": [{"type": "Text", "text": "0"}]}]},
      {"name": "Popups", "children": [
        {"name": "Fader", "active": false},
        {"name": "NewBedPopUp", "active": false},
        {"name": "AutoMergePopUp", "active": false}]}
    ]}
  ]})");
  json& systems = data["objects"][0]["children"];
  systems[1]["components"][0]["adjustSDKOpen"] = setup.cashFeatures;
  systems[3]["components"][0]["unlockKennelPoints"] = setup.unlockKennelPoints;
  json& stateSaving = systems[7]["components"][0];
  for (std::size_t i = 0; i < 25; ++i) stateSaving["KENNEL_" + std::to_string(i + 1) + "_CAT"] = BedKey(i);

  json& canvas = data["objects"][1]["children"];
  canvas[2]["position"] = {kSellZone.x, kSellZone.y};
  canvas[3]["position"] = {kStray.x, kStray.y};
  json& beds = canvas[1]["children"][0]["children"];
  for (int i = 0; i < setup.beds; ++i) {
    const engine::Vec2 at = BedPosition(static_cast<std::size_t>(i));
    json bed = {{"name", "Bed" + std::to_string(i + 1)},
                {"tag", "Platform"},
                {"active", i < setup.openBeds},
                {"position", {at.x, at.y}},
                {"size", {220, 100}},
                {"components", json::array({{{"type", "Collider2D"}, {"boxSize", {170, 170}}}})}};
    if (static_cast<std::size_t>(i) < setup.placed.size() && !setup.placed[i].empty())
      bed["children"] = json::array({{{"name", setup.placed[i]}, {"template", "Cats/" + setup.placed[i]}}});
    beds.push_back(bed);
  }
  for (const Level& level : kLevels) data["templates"][0]["children"].push_back(CatTemplate(level));
  return data;
}

class BoardTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  BoardTest() {
    services.store = &store;
    services.audio = &audio;
    services.wallClock = &wallClock;
    scene::RegisterGameComponents(registry);
    // The drag flags are shared by all cats; a test that ends mid-drag must not leak into the next.
    DragObject::enableDrag = false;
    DragObject::shootRay = false;
    DragObject::dragged = nullptr;
  }
  ~BoardTest() override { scene.reset(); }

  // Builds and begins the scene, then runs its first frame (the Start hooks).
  void Load(const BoardSetup& setup = {}) {
    scene.reset();
    auto loaded = scene::LoadScene(BoardJson(setup), services, registry);
    ASSERT_TRUE(loaded.scene);
    for (const auto& e : loaded.errors) ADD_FAILURE() << e;
    scene = std::move(loaded.scene);
    scene->Begin();
    Frames(1);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      wallClock.Advance(kFrame);
      scene->Step(kFrame);
    }
  }
  void Play(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  engine::Vec2 Screen(engine::Vec2 world) { return scene->camera().WorldToScreen(world); }
  // A point on the bed away from its cat.
  static engine::Vec2 BesideCat(std::size_t i) { return BedPosition(i) + engine::Vec2{65, 0}; }

  // Presses at `from`, drags to `to` and lets go; `sameFrame` lets go in the frame of the move.
  void Drag(engine::Vec2 from, engine::Vec2 to, bool sameFrame = false) {
    scene->input().TouchDown(Screen(from));
    Frames(1);
    scene->input().TouchMove(Screen(to));
    if (!sameFrame) Frames(1);
    scene->input().TouchUp();
    Frames(1);
  }

  GameHandler& game() { return *GameHandler::instance; }
  GoogleSheetsDataLoad& tuning() { return *GoogleSheetsDataLoad::instance; }
  CashReward& cash() { return *CashReward::Instance; }
  Navigation& navigation() { return *Navigation::instance; }
  Achievements& achievements() { return *Achievements::instance; }
  engine::GameObject& beds() { return *scene->Find("Canvas/Board/Beds"); }
  engine::GameObject& bed(std::size_t i) { return *beds().GetChild(i); }
  engine::GameObject* catOn(std::size_t i) { return bed(i).GetChild(0); }
  engine::GameObject& countdown() { return *scene->Find("Canvas/AutoMergeCountdown"); }
  std::string countdownText() { return countdown().GetChild(0)->GetComponent<engine::Text>()->text; }
  engine::Button& autoMergeButton() {
    return *scene->Find("Canvas/AutoMergeButton")->GetComponent<engine::Button>();
  }

  // A copy of catalogue level `name` resting on bed i.
  engine::GameObject& Put(const std::string& name, std::size_t i) {
    for (std::size_t p = 0; p < kLevels.size(); ++p)
      if (kLevels[p].name == name) return game().board().Place(p, bed(i));
    ADD_FAILURE() << "no level " << name;
    return game().board().Place(0, bed(i));
  }
  // The board as the names of the cats on the beds ("" = empty); "+" marks a bed with more.
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (engine::GameObject* b : beds().Children())
      out.push_back(b->childCount() == 0 ? "" : b->GetChild(0)->name() + (b->childCount() > 1 ? "+" : ""));
    return out;
  }
  std::size_t openBeds() {
    std::size_t n = 0;
    for (auto* b : beds().Children()) n += b->activeSelf() ? 1 : 0;
    return n;
  }
  // Store keys starting with `prefix`.
  std::vector<std::string> KeysStartingWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& [key, value] : store.Entries())
      if (key.starts_with(prefix)) out.push_back(key);
    return out;
  }

  store::MemoryStore store;
  engine::Audio audio;
  engine::ManualWallClock wallClock{1710061200};
  engine::Services services;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Scene> scene;
};

}  // namespace board_testing
