#pragma once

#include <string>

namespace app {

// Mail server for the cash-out requests; an empty host means "not configured".
struct SmtpSettings {
  std::string host;
  int port = 587;
  std::string user;
  // Never logged.
  std::string password;
  std::string from;
  std::string to;
};

// The simulated advertising SDK's behaviour outside a phone.
struct AdsSettings {
  // Whether the SDK's initialisation succeeds.
  bool simulatedInitOk = true;
  // The feature-switch value the SDK reports.
  bool featureSwitch = true;
  // Whether a rewarded video is ready when asked for.
  bool rewardedAvailable = true;
  // The share of requests for which a video is ready, 0..1.
  double fillRate = 1;
  // How long a simulated video plays, in seconds (the game shows it as an overlay).
  double videoSeconds = 5;
};

// Deployment settings: the settings file, then environment variables over it.
struct Settings {
  // Where the tuning sheets are fetched from, ending with "/"; empty means the assets'
  // embedded sheets.
  std::string tuningBaseUrl;
  // The geolocation service's address; empty means "not configured".
  std::string geolocationUrl;
  SmtpSettings smtp;
  // The store page the game links to.
  std::string storeLink;
  AdsSettings ads;
  // The developer keys (F adds Cash, A counts a watched video) work in the released game
  // unless a deployment turns them off.
  bool developerKeys = true;
};

}  // namespace app
