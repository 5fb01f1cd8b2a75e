/*
 * Asks a geolocation service for the player's country once, when the panel starts, and writes the
 * outcome into whichever text widgets are set. Start sends the request and its callback either
 * shows the connection error or passes the body through ParseCountry. `request_` links the
 * callback with OnDestroy, which cancels an unanswered request. Without an HTTP client or an
 * address the whole object is switched off instead.
 */
#include "config/locating.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/net/http_client.h"

bool ParseCountry(const std::string& body, Country& out) {
  // With exceptions off, malformed text yields a discarded value, which is not an object, so `out`
  // stays untouched.
  const nlohmann::json j = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return false;
  auto read = [&j](const char* name, std::string& field) {
    // A missing or non-string member leaves the field as it was: a numeric "lat" is skipped, not
    // converted. Pass a fresh Country to avoid keeping old values.
    if (auto it = j.find(name); it != j.end() && it->is_string()) field = it->get<std::string>();
  };
  read("businessName", out.businessName);
  read("businessWebsite", out.businessWebsite);
  read("city", out.city);
  read("continent", out.continent);
  read("country_name", out.country_name);
  read("countryCode", out.countryCode);
  read("ipName", out.ipName);
  read("ipType", out.ipType);
  read("isp", out.isp);
  read("lat", out.lat);
  read("lon", out.lon);
  read("org", out.org);
  read("query", out.query);
  read("region", out.region);
  read("status", out.status);
  return true;
}

void Locating::Start() {
  if (textState) textState->text.clear();
  net::HttpClient* http = services().http;
  const std::string url = services().geolocationUrl;
  auto finish = [this](const net::HttpResult& result) {
    // Zero means no request is waiting, so OnDestroy has nothing to cancel after this.
    request_ = 0;
    if (textState) textState->text = services().Localized("Locating...");
    // Only a failure to connect is an error here: an error status still carries a body.
    if (!result.ok && result.status == 0) {
      if (textState) textState->text = services().Formatted("error : {0}", {result.error});
      return;
    }
    Country country;
    if (!ParseCountry(result.body, country)) return;
    if (textState) textState->text.clear();
    if (textContinent) textContinent->text = country.country_name;
    if (textCountry) textCountry->text = country.country_name;
  };
  if (!http || url.empty()) {
    // Nothing to look the country up with: the panel would only show an error to the player.
    spdlog::info("locating: no geolocation address is set; the country panel stays hidden");
    gameObject()->SetActive(false);
    return;
  }
  request_ = http->Get(url, finish);
}

void Locating::OnDestroy() {
  // The callback writes through `this` and the widget pointers, so it must not run after
  // destruction.
  if (request_ && services().http) services().http->Cancel(request_);
}

void Locating::VisitFields(engine::FieldVisitor& v) {
  engine::RefField(v, "textState", textState);
  engine::RefField(v, "textContinent", textContinent);
  engine::RefField(v, "textCountry", textCountry);
}
