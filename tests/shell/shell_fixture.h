/*
 * Builds a small game scene from JSON and steps it against fake services, so tests can drive the
 * interface through its own components. Start loads the scene and runs one frame, which counts as
 * one game start; Play and Frames then move the wall clock and the scene together. The store and
 * the recorded mails, events and links belong to the fixture and outlast each reload, so the start
 * counter carries on until NewInstallation empties the store. LogLines gathers what the default
 * logger writes during its lifetime.
 */
#pragma once

// A small scene for the interface shell and the rating window: the sound manager with every
// clip, the navigation with a pop-up and the feedback form, the tutorial with four pages, a
// panel with the busy marker, and the rating window with five stars of two lit pictures each.
// The mail goes to a fake sender, the analytics events to a recording sink.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "platform/app/url_opener.h"
#include "platform/app/wall_clock.h"
#include "platform/engine/audio.h"
#include "platform/engine/scene.h"
#include "platform/net/fake_mail_sender.h"
#include "platform/sdk/analytics_sink.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/widgets.h"
#include "scene/game_components.h"
#include "scene/scene_loader.h"
#include "services/rate_game.h"
#include "ui/navigation.h"

namespace shell_testing {

using nlohmann::json;

// The scene builder and the tests' expectations both use this count, so changing it changes the
// scene and the checks together.
inline constexpr int kStars = 5;
inline constexpr const char* kWindow = "Canvas/RateWindow";

// Components name other objects by their full path from the root, so renaming or moving an object
// means changing each path that leads to it. The stars are missing from the text and added by the
// loop below.
inline json ShellScene() {
  json data = json::parse(R"({
  "templates": [],
  "objects": [
    {"name": "Systems", "children": [
      {"name": "SoundManager", "components": [{"type": "SoundManager",
        "sound1": "click", "sound2": "pickup", "sound3": "merge", "sound4": "buy", "sound5": "move",
        "sound6": "message", "sound7": "new_cat", "sound8": "balloon", "sound9": "sell",
        "lottery": "lottery", "win": "win"}]},
      {"name": "Navigation", "components": [{"type": "Navigation",
        "fader": "Canvas/Fader", "settingsPopup": "Canvas/Settings", "popUps": ["Canvas/Settings"],
        "feedbackPopup": "Canvas/RateWindow/Feedback",
        "notificationPopUp": "Canvas/Message", "notificationText": "Canvas/Message/Text"}]},
      {"name": "GameManager", "components": [{"type": "GameManager", "rateGame": "Canvas/RateWindow"}]},
      {"name": "Tutorial", "components": [{"type": "Tutorial", "tutorialPanel": "Canvas/Tutorial",
        "tutorials": ["Canvas/Tutorial/Page1", "Canvas/Tutorial/Page2", "Canvas/Tutorial/Page3",
                      "Canvas/Tutorial/Page4"],
        "daily": "Canvas/Daily", "idle": "Canvas/Idle", "idTxt": "Canvas/Tutorial/Number"}]}
    ]},
    {"name": "Canvas", "children": [
      {"name": "Fader", "active": false},
      {"name": "Settings", "active": false,
       "components": [{"type": "Animator", "states": ["PopUpOpen", "PopUpClose"]}]},
      {"name": "Message", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
      {"name": "Daily"},
      {"name": "Idle"},
      {"name": "Tutorial", "active": false, "children": [
        {"name": "Number", "components": [{"type": "Text"}]},
        {"name": "Page1"}, {"name": "Page2", "active": false}, {"name": "Page3", "active": false},
        {"name": "Page4", "active": false}]},
      {"name": "Busy", "active": false, "components": [{"type": "DisableInteractability"}]},
      {"name": "RateWindow", "components": [{"type": "RateGame", "remindRating": 3,
        "mainPanel": "Canvas/RateWindow/Main", "acceptButton": "Canvas/RateWindow/Main/Accept",
        "ratingMarketPanel": "Canvas/RateWindow/Market", "feedBackPanel": "Canvas/RateWindow/Feedback",
        "userMail": "Canvas/RateWindow/Feedback/Mail", "userMessage": "Canvas/RateWindow/Feedback/Message"}],
       "children": [
        {"name": "Main", "active": false, "children": [
          {"name": "Accept", "components": [{"type": "Button", "onClick": [
            {"target": "Canvas/RateWindow", "component": "RateGame", "method": "AcceptRating"}]}]}]},
        {"name": "Market", "active": false},
        {"name": "Feedback", "active": false, "components": [{"type": "DisableInteractability"}], "children": [
          {"name": "Mail", "components": [{"type": "InputField"}]},
          {"name": "Message", "components": [{"type": "InputField"}]},
          {"name": "Send", "components": [{"type": "Button", "onClick": [
            {"target": "Canvas/RateWindow", "component": "RateGame", "method": "SendMail"}]}]}]}]}
    ]}
  ]})");
  // Picked by position: object 1 is Canvas and its child 7 is RateWindow, whose child 0 is Main.
  // An object inserted before one of these shifts the index.
  json& window = data["objects"][1]["children"][7];
  json& main = window["children"][0]["children"];
  for (int k = 1; k <= kStars; ++k) {
    const std::string name = "Star" + std::to_string(k);
    // The first pass finds no `starButton` entry: the lookup creates a null value and push_back
    // turns it into an array. The order matters, since star k sits at index k - 1.
    window["components"][0]["starButton"].push_back(std::string(kWindow) + "/Main/" + name);
    // The extra braces around the component and the click entry make arrays of one object each.
    // Star 3 calls RateApplication with 3, and both its lit pictures start hidden.
    main.push_back(
        {{"name", name},
         {"components",
          {{{"type", "Button"},
            {"onClick",
             {{{"target", kWindow},
               {"component", "RateGame"},
               {"method", "RateApplication"},
               {"arg", k}}}}}}},
         {"children", {{{"name", "LitA"}, {"active", false}}, {{"name", "LitB"}, {"active", false}}}}});
  }
  return data;
}

// Log lines of every level while it lives.
class LogLines {
 public:
  // The sink keeps the last 512 messages and drops older ones. The logger's list of sinks is not
  // guarded by a lock, so create and destroy this object only while no other thread is logging.
  LogLines() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(512)) {
    previous_ = spdlog::default_logger()->level();
    // Lowered to trace, since the logger discards messages below its level before they reach a
    // sink.
    spdlog::default_logger()->set_level(spdlog::level::trace);
    spdlog::default_logger()->sinks().push_back(sink_);
  }
  ~LogLines() {
    // Removes only this object's sink, found by its pointer; other sinks stay in place.
    std::erase(spdlog::default_logger()->sinks(), sink_);
    spdlog::default_logger()->set_level(previous_);
  }
  // A copy would share the sink, and the first of the two to be destroyed would remove it for
  // both.
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    // The raw payload is the bare message without time or level, which lets tests compare whole
    // lines exactly.
    for (const auto& m : sink_->last_raw()) out.emplace_back(m.payload.begin(), m.payload.end());
    return out;
  }
  bool Has(const std::string& part) const {
    for (const std::string& l : lines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
  spdlog::level::level_enum previous_;
};

// Loads the shell scene on a memory store that outlives restarts, and steps it in frames.
class ShellTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  ShellTest() {
    // The services hold pointers to the fixture's own members, so a test can change or inspect
    // these at any time, across restarts too.
    services.store = &store;
    services.audio = &audio;
    services.wallClock = &wallClock;
    services.mail = &mail;
    services.analytics = &analytics;
    services.smtp.host = "mail.test";
    services.smtp.port = 587;
    services.smtp.user = "feedback-account";
    services.smtp.password = "s3cret-pass";
    services.smtp.from = "game@purrmerge.test";
    services.smtp.to = "team@purrmerge.test";
    services.storeLink = "https://store.test/purrmerge";
    services.urls = &urls;
    services.app.version = "1.2.3";
    services.app.engineVersion = "1.2.3";
    services.app.systemLanguage = "Vietnamese";
    services.app.platform = "Linux";
    scene::RegisterGameComponents(registry);
  }
  // The scene goes first, while the store, audio and other members it uses are still alive.
  ~ShellTest() override { scene.reset(); }

  // Builds and begins the scene, then runs its first frame (the Start hooks): one game start.
  void Start() {
    // The old scene ends before the new one is built, so two scenes never exist at once and
    // compete for static pointers such as Navigation::instance.
    scene.reset();
    auto loaded = scene::LoadScene(ShellScene(), services, registry);
    ASSERT_TRUE(loaded.scene);
    // Loading errors do not stop the start; each is reported as a failure of its own.
    for (const auto& e : loaded.errors) ADD_FAILURE() << e;
    scene = std::move(loaded.scene);
    scene->Begin();
    Frames(1);
  }
  // Forgets every stored entry, as a fresh installation.
  void NewInstallation() {
    // The scene ends first, so nothing it might still write can land in the emptied store.
    scene.reset();
    // The keys are copied before anything is deleted, so the loop never walks over entries that
    // are being removed.
    std::vector<std::string> keys;
    for (const auto& [key, value] : store.Entries()) keys.push_back(key);
    for (const std::string& key : keys) store.DeleteKey(key);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // The wall clock moves by the full frame even when the scene's time scale is 0, and it moves
      // before the step, so components see the new time in that frame.
      wallClock.Advance(kFrame);
      scene->Step(kFrame);
    }
  }
  // Rounds to the nearest whole frame: 0.12 s is 7.2 frames and plays 7. Plain truncation could
  // lose a frame when a quotient such as 0.05 * 60 falls just under 3.
  void Play(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  engine::GameObject& Object(const std::string& path) {
    engine::GameObject* o = scene->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
  // Goes through the button's own Press, so its `onClick` entries run; the result is false when
  // the button does not accept the press.
  bool Press(const std::string& path) { return Object(path).GetComponent<engine::Button>()->Press(); }
  RateGame& window() { return *Object(kWindow).GetComponent<RateGame>(); }
  int plays(const std::string& clip) const {
    int n = 0;
    for (const auto& r : audio.recent()) n += r.clip == clip ? 1 : 0;
    return n;
  }

  store::MemoryStore store;
  engine::Audio audio;
  engine::ManualWallClock wallClock{1'700'000'000};
  net::FakeMailSender mail;
  engine::RecordingAnalytics analytics;
  engine::RecordingUrlOpener urls;
  engine::Services services;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Scene> scene;
};

}  // namespace shell_testing
