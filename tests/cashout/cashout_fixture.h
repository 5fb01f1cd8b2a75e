/*
 * Builds a scene description in JSON, loads it through the real scene loader and gives tests a
 * fixture to drive it. The helper functions compose the JSON from small widgets, and the
 * components find each other by the path strings written into it, so names and paths must change
 * together. The fixture owns the store, audio, clock and registry that the scene uses, and a test
 * calls Load before any helper that looks into the scene. After that, time moves only through
 * Frames or Play, which advance the wall clock and the scene together.
 */
#pragma once

// A small scene of the cash-out pages: the navigation controller with the withdraw pop-up and
// the binding form, a withdrawal page with its cards (hidden until shown, as in the game), the
// watch that keeps it current, the amounts and crazy-cash pages and the announcement line.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cashout/withdrawal_page_2.h"
#include "core/game_events.h"
#include "platform/app/wall_clock.h"
#include "platform/engine/audio.h"
#include "platform/engine/scene.h"
#include "platform/net/http_client.h"
#include "platform/store/key_value_store.h"
#include "scene/game_components.h"
#include "scene/scene_loader.h"
#include "ui/navigation.h"

namespace cashout_testing {

using nlohmann::json;

inline constexpr const char* kPage = "Canvas/Withdraw/Page";
inline constexpr const char* kBind = "Canvas/Bind";

// What the scene holds: the cards' goals and the announcement line's pauses.
struct SceneShape {
  // Each pair is a card's goal and the sum of the goals before it: 0, then 100, then 100+200=300.
  // The third card is therefore reached at 600 in all.
  std::vector<std::pair<int, int>> goals = {{100, 0}, {200, 100}, {300, 300}};
  int minTime = 2, maxTime = 3;
};

inline json Label(const std::string& name, bool enabled = true) {
  json text = {{"type", "Text"}, {"text", ""}};
  if (!enabled) text["enabled"] = false;
  return {{"name", name}, {"components", json::array({text})}};
}

inline json Bar(const std::string& name, float max) {
  return {{"name", name},
          {"components", json::array({{{"type", "Slider"}, {"minValue", 0}, {"maxValue", max}}})}};
}

// The component refers to its widgets by full path, so the names in the children list below must
// match the path endings given here.
inline json Card(std::size_t i, int highest, int subtract) {
  const std::string path = std::string(kPage) + "/Card" + std::to_string(i);
  // Children 0 and 2 carry a countdown; every label starts switched off.
  auto label = [](const char* name, const char* shown, bool countdown) {
    json l = {{"name", name}, {"components", {{{"type", "Text"}, {"text", shown}, {"enabled", false}}}}};
    // The countdown must be the first child, since the fixture's countdown() reads child 0 of the
    // label.
    if (countdown) l["children"] = {Label("Countdown", false)};
    return l;
  };
  // The order matters, as the labels are addressed by index and run from the latest stage to the
  // earliest: 0 is the second wait, 1 the second goal, 2 the first wait.
  const json timeline = {{"name", "Timeline"},
                         {"children",
                          {label("SecondWait", "2nd", true), label("SecondGoal", "goal", false),
                           label("FirstWait", "1st", true)}}};
  return {{"name", "Card" + std::to_string(i)},
          {"size", {320, 400}},
          {"components",
           {{{"type", "Image"}, {"sprite", "saving"}},
            {{"type", "WithdrawCard"},
             {"remaining", path + "/Status"},
             {"current", path + "/Progress"},
             {"vertical", path + "/Timeline"},
             {"highest", highest},
             {"subtract", subtract},
             {"slider", path + "/Bar"},
             {"vSlider", path + "/OrderBar"},
             {"cardImg", path}}}},
          {"children", {Label("Status"), Label("Progress"), Bar("Bar", 1), Bar("OrderBar", 100), timeline}}};
}

// The lists of cards and amounts are built first together with their paths, because the page
// components take the paths while the tree takes the objects.
inline json SceneJson(const SceneShape& shape) {
  json cards = json::array(), cardPaths = json::array();
  for (std::size_t i = 0; i < shape.goals.size(); ++i) {
    cards.push_back(Card(i, shape.goals[i].first, shape.goals[i].second));
    cardPaths.push_back(std::string(kPage) + "/Card" + std::to_string(i));
  }
  json amounts = json::array(), amountPaths = json::array();
  // Two labels are numbers and one is not, so the amounts page also meets a label it cannot read
  // as an amount.
  for (const char* a : {"100", "300", "abc"}) {
    amounts.push_back(
        {{"name", std::string("Amount") + a},
         {"components", {{{"type", "Button"}}}},
         {"children", {{{"name", "Icon"}}, {{"name", "Amount"}, {"children", {Label("Label")}}}}}});
    // Steps down to the text by position: child 1 is the Amount object, its child 0 the label, and
    // component 0 the Text. Reordering the children above would send the text elsewhere.
    amounts.back()["children"][1]["children"][0]["components"][0]["text"] = a;
    amountPaths.push_back(std::string("Canvas/Withdraw/Amounts/Amount") + a);
  }
  // These become siblings of the buttons, where the page's slider and text paths expect them, but
  // they stay out of amountPaths, so they are not taken for buttons.
  for (json widget : {Bar("Bar", 1), Label("Cash"), Label("InCash"), Label("Figure")})
    amounts.push_back(widget);
  // In nlohmann::json a brace list becomes an object when each element is a pair starting with a
  // string, and an array otherwise, so one pair of braces more or less changes the structure. The
  // withdraw pop-up and the form start inactive and are opened by the navigation controller. The
  // ticker's text starts at x 1100, which the announcement tests rely on.
  return {
      {"objects",
       {{{"name", "Systems"},
         {"children",
          {{{"name", "Navigation"},
            {"components",
             {{{"type", "Navigation"},
               {"fader", "Canvas/Fader"},
               {"withdrawPopup", "Canvas/Withdraw"},
               {"bindPopup", kBind},
               {"notificationPopUp", "Canvas/Message"},
               {"notificationText", "Canvas/Message/Text"}}}}},
           {{"name", "Withdrawals"}, {"components", {{{"type", "WithdrawalsWatch"}, {"page", kPage}}}}}}}},
        {{"name", "Canvas"},
         {"children",
          {{{"name", "Fader"}, {"active", false}},
           {{"name", "Withdraw"},
            {"active", false},
            {"children",
             {{{"name", "Page"},
               {"components",
                {{{"type", "WithdrawalPage_2"},
                  {"withdrawCards", cardPaths},
                  {"hStatuses", {"saving", "", "first wait", "", "second wait"}},
                  {"cardImgs", {"saving", "order"}}}}},
               {"children", cards}},
              {{"name", "Amounts"},
               {"components",
                {{{"type", "WithdrawalPage"},
                  {"buttons", amountPaths},
                  {"slider", "Canvas/Withdraw/Amounts/Bar"},
                  {"cashText", "Canvas/Withdraw/Amounts/Cash"},
                  {"dollarText", "Canvas/Withdraw/Amounts/InCash"},
                  {"sliderText", "Canvas/Withdraw/Amounts/Figure"}}}},
               {"children", amounts}},
              {{"name", "AllGoals"},
               {"active", false},
               {"components",
                {{{"type", "CrazCashPage"},
                  {"cardTxt", "Canvas/Withdraw/AllGoals/Figure"},
                  {"cardSlider", "Canvas/Withdraw/AllGoals/Bar"}}}},
               {"children", {Label("Figure"), Bar("Bar", 1)}}}}}},
           {{"name", "Bind"},
            {"active", false},
            {"components",
             {{{"type", "Bind"},
               {"inputField1", std::string(kBind) + "/Account"},
               {"inputField2", std::string(kBind) + "/Again"},
               {"canvasBind", kBind},
               {"txt", std::string(kBind) + "/Current"},
               {"cardTxt", std::string(kBind) + "/Figure"},
               {"cardSlider", std::string(kBind) + "/Bar"}}}},
            {"children",
             {{{"name", "Account"}, {"components", {{{"type", "InputField"}, {"characterLimit", 64}}}}},
              {{"name", "Again"}, {"components", {{{"type", "InputField"}, {"characterLimit", 64}}}}},
              {{"name", "Current"}, {"components", {{{"type", "Text"}, {"text", "No account bound yet"}}}}},
              Label("Figure"),
              Bar("Bar", 1)}}},
           {{"name", "Ticker"},
            {"components",
             {{{"type", "CanvasGroup"}, {"alpha", 0}},
              {{"type", "Announcement"},
               {"txt", "Canvas/Ticker/Text"},
               {"minTime", shape.minTime},
               {"maxTime", shape.maxTime}}}},
            {"children",
             {{{"name", "Text"}, {"position", {1100, 0}}, {"components", {{{"type", "Text"}}}}}}}},
           {{"name", "Message"},
            {"active", false},
            {"position", {0, 1500}},
            {"children", {Label("Text")}}}}}}}}};
}

// Loads the scene on a memory store that outlives restarts, and steps it in frames; the HTTP
// client, when a test gives one, is polled between frames as the session does.
class CashoutTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  // The services hold pointers to this fixture's members, so the scene must not outlive them. No
  // HTTP client is set here; a derived SetUp runs later and can supply one along with its own base
  // URL.
  CashoutTest() {
    services.store = &store;
    services.audio = &audio;
    services.wallClock = &wallClock;
    services.tuningBaseUrl = "http://127.0.0.1:9/sheets/";
    scene::RegisterGameComponents(registry);
  }
  // By now the members of a derived fixture are already gone. One that lends the scene something
  // of its own, such as an HTTP client, has to reset the scene in its TearDown instead.
  ~CashoutTest() override { scene.reset(); }

  // Can be called repeatedly in one test to act as a restart: the old scene goes before the new
  // one is built, while the store and the wall clock carry on. One frame is played at the end, so
  // a frame of time has passed when it returns.
  void Load(const SceneShape& shape = {}) {
    scene.reset();
    auto loaded = scene::LoadScene(SceneJson(shape), services, registry);
    ASSERT_TRUE(loaded.scene);
    // Loader errors are reported as test failures, but the scene still runs, so one run shows them
    // all.
    for (const auto& e : loaded.errors) ADD_FAILURE() << e;
    scene = std::move(loaded.scene);
    scene->Begin();
    Frames(1);
  }
  // The clock moves before the step, so components see the time of the frame they are in. Polling
  // follows the step, so a reply is handled between frames and its effect shows in the next one.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      wallClock.Advance(kFrame);
      scene->Step(kFrame);
      if (services.http) services.http->Poll();
    }
  }
  // Adding 0.5 rounds to the nearest frame, as the division may land just under a whole number:
  // 0.1 s gives 6 frames even if it computes as 5.999.
  void Play(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  WithdrawalPage_2& page() { return *scene->Find(kPage)->GetComponent<WithdrawalPage_2>(); }
  WithdrawCard& card(std::size_t i) { return *page().withdrawCards.at(i); }
  // The path must exist: the check names a missing one in the output but does not stop the
  // dereference after it. Inactive objects are found too, which the tests need for closed pop-ups.
  engine::GameObject& find(const std::string& path) {
    engine::GameObject* o = scene->Find(path);
    EXPECT_TRUE(o) << path;
    return *o;
  }
  std::string text(const std::string& path) { return find(path).GetComponent<engine::Text>()->text; }
  // The countdown label under timeline child `child`, or null while it is switched off.
  std::optional<std::string> countdown(std::size_t i, std::size_t child) {
    // Only children 0 and 2 have a countdown beneath them, so child 1 must not be asked for.
    auto* t = card(i).vertical->GetChild(child)->GetChild(0)->GetComponent<engine::Text>();
    return t->enabled ? std::optional(t->text) : std::nullopt;
  }
  bool labelOn(std::size_t i, std::size_t child) {
    return card(i).vertical->GetChild(child)->GetComponent<engine::Text>()->enabled;
  }
  // Goes through the navigation controller rather than switching the page on, so the binding form
  // also opens when no account is bound.
  void ShowWithdraw() { Navigation::instance->WithdrawPopUp(); }
  void SetCash(float cash) {
    // Stored before the event is published, so that a listener reading the store in response finds
    // the new balance.
    store.SetFloat("Cash", cash);
    scene->events().Publish(core::WithdrawalsChanged{});
  }

  store::MemoryStore store;
  engine::Audio audio;
  // A fixed start keeps the countdowns independent of the day the tests run.
  engine::ManualWallClock wallClock{1710061200};
  engine::Services services;
  engine::ComponentRegistry registry;
  // Declared last and so destroyed first among these members, before the services and the store it
  // uses.
  std::unique_ptr<engine::Scene> scene;
};

}  // namespace cashout_testing
