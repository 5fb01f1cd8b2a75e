#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/app/save_file_port.h"
#include "platform/app/settings.h"
#include "platform/app/url_opener.h"
#include "platform/app/wall_clock.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/scene.h"
#include "platform/net/http_client.h"
#include "platform/net/mail_sender.h"
#include "platform/sdk/ad_sdk.h"
#include "platform/sdk/analytics_sink.h"
#include "platform/store/key_value_store.h"

namespace scene {

// How to start a game: where its data lives and what it loads.
struct SessionDef {
  // The persistent-data folder: the store, local copies of downloads, logs.
  std::filesystem::path dataDir;
  // The read-only assets folder (scenes, catalogue, tuning sheets, art).
  std::filesystem::path assetsDir;
  std::string sceneFile = "scenes/game.json";
  std::uint64_t seed = 1;
  // Keep the store in memory only (tests that need no file).
  bool memoryStore = false;
  // Wall-clock time at the start, in seconds since 1970 UTC, and the local time zone's
  // offset; unset means the system's. The session's wall clock then moves with its frames.
  std::optional<std::int64_t> startUnixSeconds;
  std::optional<std::int32_t> utcOffsetSeconds;
  // Where the tuning sheets come from (ends with "/"); empty means the assets' own sheets.
  std::string tuningBaseUrl;
  // Seconds of real time a sheet may take before it is read from the device instead.
  double tuningWaitSeconds = 3;
  // The geolocation service's address; empty means none is configured.
  std::string geolocationUrl;
  // How the simulated advertising SDK behaves (its seed is the session's).
  engine::SimulatedAdSdkDef ads;
  // Whether the developer keys work.
  bool developerKeys = true;
  // Every translated text in the test language (a developer setting, never offered to players).
  bool pseudoLocale = false;
  // The store page the game links to.
  std::string storeLink;
  // Where exported saves go (the player's downloads folder); empty: the data folder.
  std::filesystem::path exportDir;
  // Where backups taken before an import go; empty: "backups" in the data folder.
  std::filesystem::path backupDir;
  // The mail server the feedback goes out through; an empty host means none.
  app::SmtpSettings smtp;
  // Sends the mail instead of the session's own SMTP sender (tests); not owned.
  net::MailSender* mail = nullptr;
};

// The deployment settings a session takes (addresses, the simulated SDK, keys, the store link, mail),
// the same for every front end.
void TakeDeploymentSettings(const app::Settings& settings, SessionDef& def);

// One running game: its services, its store and its scene. Front ends drive it frame by
// frame and tell it about pause, resume and quit.
class GameSession {
 public:
  // Builds the services and loads the scene; check ok() and error() afterwards.
  explicit GameSession(SessionDef def);
  ~GameSession();

  bool ok() const { return scene_ != nullptr; }
  const std::string& error() const { return error_; }

  // One frame of `realSeconds`; the frame's store writes are handed to the disk after it.
  void Step(double realSeconds);
  // Something happened between frames (a button pressed by the driver): it ends as a frame
  // would, so what it changed is saved with no game time passing.
  void EndOutsideFrame();
  // The application lost or regained the foreground; a pause saves, waits for the disk and answers
  // whether everything is durable (a second pause answers the first one's result).
  store::FlushResult Pause();
  void Resume();
  // Quitting: the quit hooks run and the store is written before returning; answers as Pause does.
  store::FlushResult Quit();
  bool paused() const { return paused_; }
  // The player asked to close the game (the quit confirmation); the front end closes.
  bool quitRequested() const { return services_.quitRequested; }
  // Hands every store write so far to the disk and waits until it is committed, so a kill
  // right after keeps it. False when the disk refused (the entries stay in memory and saving
  // is retried) or the store file could not be opened at all; true for a memory-only store.
  bool SaveStoreNow();

  // Saves: the store's entries as an exported save file, after the game has saved everything it
  // holds (as a pause would, without pausing).
  std::string ExportSave();
  // Replaces this game with the save file `text`, checked whole first: on a bad file nothing
  // changes and `error` says what is wrong. A good one: the current store is backed up as a save file
  // (`backup`), its entries are replaced by the file's and the game starts anew (scene(), its
  // objects and the services' state are new; the store and the session stay).
  struct ImportResult {
    bool ok = false;
    std::string error;
    std::filesystem::path backup;
  };
  ImportResult ImportSave(const std::string& text);
  // A save file to import reached the game (a drop on the window): the game checks it and asks the
  // player before anything changes.
  void OfferSaveFile(std::string text);
  // The same for a file: one that cannot be read (a folder, too large) is refused with a notice.
  void OfferSaveFileAt(const std::filesystem::path& file);
  // How many times the game started anew in this session (after an import): a front end that
  // keeps what it drew or touched lets go of it when this changes.
  int restarts() const { return restarts_; }
  app::SaveFilePort& saveFiles() { return *saveFiles_; }
  // A front end with its own way of delivering and picking files (a page) hands it over.
  void SetSaveFilePort(app::SaveFilePort* port);

  engine::Scene& scene() { return *scene_; }
  store::KeyValueStore& store() { return *store_; }
  engine::Services& services() { return services_; }
  engine::Audio& audio() { return audio_; }
  engine::ManualWallClock& wallClock() { return wallClock_; }
  engine::SimulatedAdSdk& ads() { return *ads_; }
  net::HttpClient& http() { return *http_; }
  // Addresses the game asked to open, while no front end opens them for real.
  const engine::RecordingUrlOpener& recordedUrls() const { return recordedUrls_; }
  // The file the analytics events are appended to (in the data folder).
  std::filesystem::path analyticsFile() const { return def_.dataDir / "analytics.jsonl"; }
  // A front end that can open addresses (the window) hands its opener over.
  void SetUrlOpener(engine::UrlOpener* opener) { services_.urls = opener ? opener : &recordedUrls_; }
  const nlohmann::json& automation() const { return automation_; }
  const SessionDef& def() const { return def_; }

 private:
  // Shows a problem that keeps progress from being saved in the message pop-up, once.
  void TellSaveProblem();
  // Loads the scene and starts it; false with error_ set when it cannot be loaded.
  bool LoadScene();
  // Ends the scene as a crash would (no saves) and loads it again over the same store.
  bool Restart();

  SessionDef def_;
  std::unique_ptr<store::KeyValueStore> store_;
  // Whether the store is kept in files (false for a memory-only session).
  bool fileStore_ = false;
  engine::Audio audio_;
  engine::ManualWallClock wallClock_;
  std::unique_ptr<net::HttpClient> http_;
  std::unique_ptr<engine::SimulatedAdSdk> ads_;
  std::unique_ptr<net::MailSender> mail_;
  std::unique_ptr<engine::JsonLinesAnalytics> analytics_;
  engine::RecordingUrlOpener recordedUrls_;
  engine::Services services_;
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::Scene> scene_;
  nlohmann::json automation_ = nlohmann::json::object();
  std::string error_;
  store::FlushResult lastSave_;
  bool paused_ = false;
  bool quit_ = false;
  int restarts_ = 0;
  std::unique_ptr<app::SaveFilePort> ownSaveFiles_;
  app::SaveFilePort* saveFiles_ = nullptr;
};

}  // namespace scene
