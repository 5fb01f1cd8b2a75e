#pragma once

// A small game scene for the economy tests: the controllers wired as in the real scene, a
// bed grid, a quick-buy bar and a few cat templates with explicit prices and incomes.

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "core/currency_generator.h"
#include "core/game_handler.h"
#include "persistence/achievements.h"
#include "persistence/state_saving.h"
#include "platform/app/wall_clock.h"
#include "platform/engine/audio.h"
#include "platform/engine/scene.h"
#include "platform/sdk/daily_rewards.h"
#include "platform/store/key_value_store.h"
#include "rewards/shop_cats.h"
#include "scene/game_components.h"
#include "scene/scene_loader.h"
#include "ui/navigation.h"

namespace engine {
// Readable failure messages for positions and scales.
inline void PrintTo(const Vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace engine

namespace economy_testing {

using nlohmann::json;

// Store keys the fixture's StateSaving is given.
inline constexpr const char* kBalanceKey = "TotalCurrency";
inline constexpr const char* kBedsKey = "ActiveKennels";
// Not the controller's fallback name, so a test sees that the scene's key is the one read.
inline constexpr const char* kNewCatKey = "HighestCatLevel";
// The clip the fixture's SoundManager plays for a purchase (its sound4).
inline constexpr const char* kBuyClip = "buy";

struct CatRow {
  std::string name, price, income;
};

struct EconomySetup {
  int beds = 6;
  int openBeds = 3;
  // Stored under the balance key before the scene loads, so the game restores it.
  std::optional<std::string> balance;
  std::vector<CatRow> cats = {{"1", "100", "4"}, {"2", "4100", "13"}, {"3", "1000000000000", "0"}};
  // Template names of cats resting on the first beds when the scene loads.
  std::vector<std::string> placed;

  EconomySetup& Beds(int count, int open) {
    beds = count;
    openBeds = open;
    return *this;
  }
  EconomySetup& Balance(std::string stored) {
    balance = std::move(stored);
    return *this;
  }
  EconomySetup& Placed(std::vector<std::string> names) {
    placed = std::move(names);
    return *this;
  }
};

inline json CatTemplate(const CatRow& cat) {
  json t = json::parse(R"({
    "tag": "Cat", "scale": [60, 60, 1],
    "components": [{"type": "CurrencyGenerator"}],
    "children": [{"name": "Indicators", "children": [
      {"name": "Badge"},
      {"name": "Floating", "active": false,
       "components": [{"type": "Animator", "states": ["FloatingCurrency"]}]},
      {"name": "FloatingDouble", "active": false,
       "components": [{"type": "Animator", "states": ["FloatingCurrency"]}]}]}]})");
  t["name"] = cat.name;
  t["components"][0]["buyingPrice"] = cat.price;
  t["components"][0]["currencyPerSecond"] = cat.income;
  return t;
}

inline json QuickBuyOffer(const CatRow& cat) {
  json o = json::parse(R"({
    "components": [{"type": "Button"}],
    "children": [{"name": "Background"}, {"name": "Icon"},
                 {"name": "Price", "components": [{"type": "Text"}]}]})");
  o["name"] = cat.name;
  o["children"][2]["components"][0]["text"] = cat.price;
  return o;
}

inline json FixtureJson(const EconomySetup& node) {
  json data = json::parse(R"({
  "templates": [{"name": "Cats", "children": []}],
  "objects": [
    {"name": "Systems", "children": [
      {"name": "DailyRewards", "components": [{"type": "DailyRewards"}]},
      {"name": "SoundManager",
       "components": [{"type": "SoundManager", "sound1": "click", "sound4": "buy", "sound6": "message"}]},
      {"name": "Ads", "components": [{"type": "GoogleAdMobController"}]},
      {"name": "Navigation", "components": [{"type": "Navigation",
        "fader": "Canvas/Popups/Fader", "kennelPopUp": "Canvas/Popups/KennelPopUp",
        "notificationPopUp": "Canvas/Message", "notificationText": "Canvas/Message/Text",
        "popUps": ["Canvas/Popups/KennelPopUp"], "quickBuyParent": "Canvas/QuickBuy"}]},
      {"name": "GameHandler", "components": [{"type": "GameHandler",
        "totalCurrencyText": "Canvas/BalanceText", "platformsParent": "Canvas/Beds",
        "kennelButton": "Canvas/NewBedButton", "loading": "Canvas/Loading",
        "lvlSlider": "Canvas/LevelSlider", "rewards": "Systems/DailyRewards", "catsList": "@Cats/*"}]},
      {"name": "Achievements", "components": [{"type": "Achievements"}]},
      {"name": "ShopCats", "components": [{"type": "ShopCats"}]},
      {"name": "StateSaving", "components": [{"type": "StateSaving",
        "NEW_CAT": "HighestCatLevel", "ACTIVE_KENNELS": "ActiveKennels", "TOTAL_CURRENCY": "TotalCurrency"}]}
    ]},
    {"name": "Canvas", "size": [1080, 1920], "children": [
      {"name": "BalanceText", "components": [{"type": "Text", "text": "0"}]},
      {"name": "Loading", "active": false},
      {"name": "LevelSlider",
       "components": [{"type": "Slider", "minValue": 1, "maxValue": 52, "wholeNumbers": true, "value": 1}],
       "children": [{"name": "Background"}, {"name": "Fill"},
                    {"name": "Label", "components": [{"type": "Text", "text": "1"}]}]},
      {"name": "Beds", "size": [1080, 1920],
       "components": [{"type": "GridLayout", "columns": 3, "cellSize": [220, 100], "spacing": [70, 150],
                       "paddingLeft": 15, "paddingTop": 628}],
       "children": []},
      {"name": "QuickBuy", "children": []},
      {"name": "NewBedButton", "components": [{"type": "Button", "onClick": [
        {"target": "Systems/Navigation", "component": "Navigation", "method": "BuyKennelPopUp"}]}]},
      {"name": "Popups", "children": [
        {"name": "Fader", "active": false},
        {"name": "KennelPopUp", "active": false,
         "components": [{"type": "Animator", "states": ["PopUpOpen", "PopUpClose"]}]}]},
      {"name": "Message", "active": false, "position": [0, 1500],
       "children": [{"name": "Text", "components": [{"type": "Text"}]}]}
    ]}
  ]})");
  // One key per bed for the cat resting on it, named as the game names them.
  json& saving = data["objects"][0]["children"][7]["components"][0];
  for (int n = 1; n <= 25; ++n)
    saving["KENNEL_" + std::to_string(n) + "_CAT"] = "Kennel" + std::to_string(n) + "Cat";
  json& canvas = data["objects"][1]["children"];
  json& beds = canvas[3]["children"];
  for (int i = 0; i < node.beds; ++i) {
    json bed = {{"name", "Bed" + std::to_string(i + 1)},
                {"tag", "Platform"},
                {"active", i < node.openBeds},
                {"size", {220, 100}}};
    if (static_cast<std::size_t>(i) < node.placed.size())
      bed["children"] = json::array({{{"name", node.placed[i]}, {"template", "Cats/" + node.placed[i]}}});
    beds.push_back(bed);
  }
  for (const CatRow& cat : node.cats) {
    data["templates"][0]["children"].push_back(CatTemplate(cat));
    canvas[4]["children"].push_back(QuickBuyOffer(cat));
  }
  return data;
}

// Unix time of a local date and time in a zone `utcOffset` seconds ahead of UTC.
inline std::int64_t LocalUnix(int year, int month, int day, int hour, int minute = 0, int utcOffset = 0) {
  return engine::DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 - utcOffset;
}

// Errors the game logs while it is alive.
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)) {
    spdlog::default_logger()->sinks().push_back(sink_);
  }
  ~LogCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    std::erase(sinks, sink_);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const auto& m : sink_->last_raw())
      if (m.level >= spdlog::level::err) out.emplace_back(m.payload.begin(), m.payload.end());
    return out;
  }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

// Loads the fixture scene with a memory store that outlives restarts, and steps it in frames.
class EconomyTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  EconomyTest() {
    services.store = &store;
    services.audio = &audio;
    services.wallClock = &wallClock;
    scene::RegisterGameComponents(registry);
  }
  ~EconomyTest() override { scene.reset(); }

  // Builds and begins the scene, then runs its first frame (the Start hooks).
  void Load(const EconomySetup& node = {}) {
    scene.reset();
    if (node.balance) store.SetString(kBalanceKey, *node.balance);
    auto loaded = scene::LoadScene(FixtureJson(node), services, registry);
    ASSERT_TRUE(loaded.scene);
    for (const auto& e : loaded.errors) ADD_FAILURE() << e;
    scene = std::move(loaded.scene);
    scene->Begin();
    Frames(1);
  }
  // Another run of the game on the same store, as after quitting and starting again.
  void Restart(const EconomySetup& node = {}) {
    EconomySetup again = node;
    again.balance.reset();
    Load(again);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      wallClock.Advance(kFrame);
      scene->Step(kFrame);
    }
  }
  // Whole frames covering `seconds` of play.
  void Play(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  GameHandler& game() { return *GameHandler::instance; }
  engine::GameObject& beds() { return *scene->Find("Canvas/Beds"); }
  engine::GameObject& bed(std::size_t i) { return *beds().GetChild(i); }
  engine::GameObject& catTemplate(const std::string& name) { return *scene->FindTemplate("Cats/" + name); }
  CurrencyGenerator& price(const std::string& name) {
    return *catTemplate(name).GetComponent<CurrencyGenerator>();
  }
  std::string balanceLabel() { return scene->Find("Canvas/BalanceText")->GetComponent<engine::Text>()->text; }
  std::string quickBuyLabel(std::size_t i) {
    return scene->Find("Canvas/QuickBuy")->GetChild(i)->GetChild(2)->GetComponent<engine::Text>()->text;
  }
  const std::vector<std::string>& notices() { return Navigation::instance->notices(); }
  int plays(const std::string& clip) {
    int n = 0;
    for (const auto& r : audio.recent()) n += r.clip == clip ? 1 : 0;
    return n;
  }
  std::size_t openBeds() {
    std::size_t n = 0;
    for (auto* b : beds().Children()) n += b->activeSelf() ? 1 : 0;
    return n;
  }
  // The cat resting on a bed, or null.
  engine::GameObject* catOn(std::size_t i) { return bed(i).GetChild(0); }

  // Presses the cat's quick-buy offer, as the player does.
  bool PressQuickBuy(const std::string& name) {
    return scene->Find("Canvas/QuickBuy/" + name)->GetComponent<engine::Button>()->Press();
  }
  // Buys a cat the way a shop button does: the pressed element is named after the cat.
  void Buy(const std::string& name) {
    scene->SetSelected(scene->Find("Canvas/QuickBuy/" + name));
    game().BuyCat();
  }

  store::MemoryStore store;
  engine::Audio audio;
  engine::ManualWallClock wallClock{LocalUnix(2024, 3, 10, 9)};
  engine::Services services;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Scene> scene;
};

}  // namespace economy_testing
