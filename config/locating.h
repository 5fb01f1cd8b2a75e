#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"

// The geolocation service's answer: string members read by name; missing ones stay empty.
struct Country {
  std::string businessName, businessWebsite, city, continent, country_name, countryCode, ipName, ipType, isp,
      lat, lon, org, query, region, status;
};

// Reads a response body into a Country. False when the body is not a JSON object.
bool ParseCountry(const std::string& body, Country& out);

// Shows the player's country, looked up from the geolocation service when the panel starts.
class Locating : public engine::BehaviourOf<Locating> {
 public:
  engine::Text* textState = nullptr;
  engine::Text* textContinent = nullptr;
  engine::Text* textCountry = nullptr;

  void Start() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  std::uint64_t request_ = 0;
};
