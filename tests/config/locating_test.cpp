// The country panel: what the geolocation answer shows, and what a failed lookup shows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../net/test_server.h"
#include "config/locating.h"
#include "platform/net/curl_http_client.h"
#include "platform/net/fake_http_client.h"
#include "platform/store/key_value_store.h"
#include "scene/game_components.h"
#include "scene/scene_loader.h"

namespace {

constexpr const char* kUrl = "https://geo.test/json";

// What the panel shows at the moment of reading. The case tables fill it by position, state,
// continent and country, so the order of the members matters; shown is left at its default there.
struct Labels {
  std::string state, continent, country;
  bool shown = true;
};

// Starts a panel with the labels at "before" on `http`, lets `answer` run the lookup to its
// end, and reads the labels.
Labels LookupWith(net::HttpClient& http, const std::string& url, const std::function<void()>& answer) {
  store::MemoryStore store;
  engine::Services services;
  services.store = &store;
  services.http = &http;
  services.geolocationUrl = url;
  engine::ComponentRegistry registry;
  scene::RegisterGameComponents(registry);
  // The starting text "before" tells a label the lookup left alone from one it emptied.
  auto loaded = scene::LoadScene(nlohmann::json::parse(R"({"objects": [{"name": "Panel",
      "components": [{"type": "Locating", "textState": "Panel/State", "textContinent": "Panel/Continent",
                      "textCountry": "Panel/Country"}],
      "children": [{"name": "State", "components": [{"type": "Text", "text": "before"}]},
                   {"name": "Continent", "components": [{"type": "Text", "text": "before"}]},
                   {"name": "Country", "components": [{"type": "Text", "text": "before"}]}]}]})"),
                                 services, registry);
  engine::Scene& s = *loaded.scene;
  s.Begin();
  s.Step(1.0 / 60);  // starts the lookup
  // No further step runs after this, so whatever the lookup writes has to be on the labels by the
  // time answer returns.
  answer();
  auto text = [&s](const char* path) { return s.Find(path)->GetComponent<engine::Text>()->text; };
  return {text("Panel/State"), text("Panel/Continent"), text("Panel/Country"), s.Find("Panel")->activeSelf()};
}

// The same with the scripted client, which answers on its next poll.
Labels Lookup(const std::function<void(net::FakeHttpClient&)>& script, const char* url = kUrl) {
  net::FakeHttpClient http;
  // The answer has to be registered before the panel starts, as the lookup is polled once.
  script(http);
  return LookupWith(http, url, [&http] { http.Poll(); });
}

// The expected labels fall into groups: a country name goes to both the continent and the country
// label, even where the answer names the continent Asia; JSON without a usable name empties all
// three; text that is not JSON leaves the labels and the waiting text; a failed connection puts
// its reason in the state.
TEST(Locating, ShowsTheCountryOrWhyItCannot) {
  struct Case {
    const char* name;
    std::function<void(net::FakeHttpClient&)> script;
    Labels expected;
  } cases[] = {
      {"a country",
       [](auto& h) { h.RespondOk(kUrl, R"({"country_name": "Viet Nam", "continent": "Asia"})"); },
       {"", "Viet Nam", "Viet Nam"}},
      {"no country in the answer", [](auto& h) { h.RespondOk(kUrl, R"({"status": "fail"})"); }, {"", "", ""}},
      {"an error status with a JSON body",
       [](auto& h) {
         // Marked as failed and carrying an error text, yet the body is expected to win: the state
         // is empty, not "HTTP 429".
         h.Respond(kUrl, {false, 429, R"({"country_name": "Thailand"})", "HTTP 429"});
       },
       {"", "Thailand", "Thailand"}},
      {"an answer that is not JSON",
       [](auto& h) { h.RespondOk(kUrl, "<html>busy</html>"); },
       {"Locating...", "before", "before"}},
      {"a member of the wrong type",
       [](auto& h) { h.RespondOk(kUrl, R"({"country_name": 84})"); },
       {"", "", ""}},
      {"no connection",
       [](auto& h) { h.RespondError(kUrl, "Could not resolve host"); },
       {"error : Could not resolve host", "before", "before"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Labels got = Lookup(c.script);
    EXPECT_EQ(got.state, c.expected.state);
    EXPECT_EQ(got.continent, c.expected.continent);
    EXPECT_EQ(got.country, c.expected.country);
  }
}

TEST(Locating, WithoutAnAddressThePanelStaysHidden) {
  // Nothing is scripted here, and an empty address is passed in place of kUrl.
  const Labels got = Lookup([](auto&) {}, "");
  EXPECT_FALSE(got.shown) << "no error for the player to read";
  EXPECT_EQ(got.country, "before");
}

// The real client against a local service: an error status hands its body over, so a JSON
// error body fills the labels while an error page leaves them.
TEST(Locating, ReadsTheAnswersOfARealService) {
  nettest::TestServer server;
  // The number in the path becomes the status, so "/429" is answered with 429. The handler sets no
  // body for numbers other than 200, 429 and 500, which gives the "/404" case.
  server.server().Get(R"(/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    res.status = std::stoi(req.matches[1]);
    if (res.status == 200) res.set_content(R"({"country_name": "Viet Nam"})", "application/json");
    if (res.status == 429)
      res.set_content(R"({"country_name": "Thailand", "status": "fail"})", "application/json");
    if (res.status == 500) res.set_content("<html>busy</html>", "text/html");
  });
  server.Start();
  struct Case {
    const char* name;
    std::string path;
    Labels expected;
  } cases[] = {
      {"a country", "/200", {"", "Viet Nam", "Viet Nam"}},
      {"an error status with a JSON body", "/429", {"", "Thailand", "Thailand"}},
      {"an error page", "/500", {"Locating...", "before", "before"}},
      {"an error status without a body", "/404", {"Locating...", "before", "before"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new client for each case, so pending() counts that case's lookup alone.
    net::CurlHttpClient http;
    const Labels got = LookupWith(http, server.Url(c.path), [&http] {
      // Polls until the transfer has ended, before the labels are read. An EXPECT lets the label
      // checks below still run if that does not happen.
      EXPECT_TRUE(nettest::PollUntil(http, [&http] { return http.pending() == 0; }));
    });
    EXPECT_EQ(got.state, c.expected.state);
    EXPECT_EQ(got.continent, c.expected.continent);
    EXPECT_EQ(got.country, c.expected.country);
  }
}

}  // namespace
