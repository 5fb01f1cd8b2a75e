#pragma once

#include <filesystem>
#include <string>

#include "platform/app/app_info.h"
#include "platform/app/settings.h"
#include "platform/app/wall_clock.h"
#include "platform/engine/audio.h"
#include "platform/engine/random.h"
#include "platform/engine/text_localizer.h"

namespace store {
class KeyValueStore;
}
namespace net {
class HttpClient;
class MailSender;
}  // namespace net

namespace engine {

class AdSdk;
class AnalyticsSink;
class UrlOpener;
}  // namespace engine
namespace app {
class SaveFilePort;
}  // namespace app
namespace engine {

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
  // Seconds of real time a tuning sheet may take before the game reads it from the device
  // instead (a deployment setting), and the folder of the sheets shipped with the game.
  double tuningWaitSeconds = 3;
  std::filesystem::path shippedTuningDir;
  // The developer keys (F, A) work; a deployment setting.
  bool developerKeys = true;
  // Opens addresses in the system; the store page the game links to (a deployment setting).
  UrlOpener* urls = nullptr;
  std::string storeLink;
  // Sends mail off the frame thread; the mail server and its account (deployment settings,
  // the password among them: never logged, never shown).
  net::MailSender* mail = nullptr;
  app::SmtpSettings smtp;
  // Where analytics events go.
  AnalyticsSink* analytics = nullptr;
  // What the application knows about itself and the device.
  app::AppInfo app;
  Random random;
  // The packed files the game reads as they are (the translations table).
  std::filesystem::path streamingAssetsDir;
  // Shows every translated text in the test language (longer, accented) instead of the
  // player's: for finding labels a translation would overflow. Never offered to players.
  bool pseudoLocale = false;
  // The translations, once they are loaded; until then texts show as written.
  const TextLocalizer* texts = nullptr;

  // `text` in the player's language (see TextLocalizer::Localize).
  std::string Localized(std::string_view text) const {
    return texts ? texts->Localize(text) : std::string(text);
  }
  // `pattern` in the player's language with its placeholders filled (TextLocalizer::Format).
  std::string Formatted(std::string_view pattern, const std::vector<std::string>& args) const {
    return texts ? texts->Format(pattern, args) : FillPlaceholders(pattern, args);
  }
  // The player asked the application to close (the quit confirmation); the front end closes
  // as its own close would, with the quit save.
  bool quitRequested = false;
  // The player's look settings, which the front ends read as they draw: text drawn this much larger
  // (1, 1.25 or 1.5; labels still shrink to fit their boxes), and no pulsing, bursts, bobbing or
  // movement of the looks (pop-ups fade in and out instead).
  float textScale = 1;
  bool reducedMotion = false;
  // The desktop (or browser) asks for reduced motion: the setting's default. Set by the front end.
  bool systemReducedMotion = false;
  // Where exported saves go and imported ones come from (see app::SaveFilePort); null: nowhere.
  app::SaveFilePort* saveFiles = nullptr;
  // A checked save the player confirmed to play in place of this game: the session takes a backup,
  // puts its entries in the store and starts anew after the frame.
  std::string confirmedImport;
};

}  // namespace engine
