#pragma once

#include <string>

namespace app {

// Mail server for the feedback players send from the rating window; an empty host means
// "not configured".
struct SmtpSettings {
  std::string host;
  // 465 is spoken TLS from the first byte; any other port must offer STARTTLS.
  int port = 587;
  // The account name; when empty, the sender address logs in.
  std::string user;
  // Never logged.
  std::string password;
  // A file only its owner may read that holds the password (read when the settings load).
  std::string passwordFile;
  std::string from;
  std::string to;
  // A file of CA certificates that verify the server instead of the system's (a private
  // server); empty means the system's.
  std::string caFile;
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
  // Seconds of real time a sheet may take to arrive before the game reads its last good copy
  // (or the shipped one) and opens; the download goes on in the background.
  double tuningWaitSeconds = 3;
  // The geolocation service's address; empty means "not configured".
  std::string geolocationUrl;
  SmtpSettings smtp;
  // The store page the game links to.
  std::string storeLink;
  AdsSettings ads;
  // The developer keys (F adds Cash, A counts a watched video) work in the released game
  // unless a deployment turns them off.
  bool developerKeys = true;
  // Every translated text in the test language, longer and accented, to find labels that a
  // translation would overflow. For testing only; never offered to players.
  bool pseudoLocale = false;
};

}  // namespace app
