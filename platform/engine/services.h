#pragma once

#include <filesystem>
#include <string>

#include "platform/app/wall_clock.h"
#include "platform/engine/audio.h"
#include "platform/engine/random.h"

namespace store {
class KeyValueStore;
}
namespace net {
class HttpClient;
}

namespace engine {

class AdSdk;
class UrlOpener;

// The platform services a scene is built with. Each has a real implementation and a small
// one for tests; the scene does not own them.
struct Services {
  store::KeyValueStore* store = nullptr;
  Audio* audio = nullptr;
  WallClock* wallClock = nullptr;
  // Downloads driven by the frame loop.
  net::HttpClient* http = nullptr;
  // The advertising SDK (simulated outside a phone).
  AdSdk* ads = nullptr;
  // The persistent-data folder (local copies of downloads).
  std::filesystem::path dataDir;
  // Where the tuning sheets are fetched from (ends with "/"), and the geolocation address;
  // deployment settings, filled in by the session.
  std::string tuningBaseUrl, geolocationUrl;
  // The developer keys (F, A) work; a deployment setting.
  bool developerKeys = true;
  // Opens addresses in the system; the store page the game links to (a deployment setting).
  UrlOpener* urls = nullptr;
  std::string storeLink;
  Random random;
};

}  // namespace engine
