#include "scene/game_session.h"

#include <spdlog/spdlog.h>

#include "core/game_events.h"
#include "scene/game_components.h"
#include "scene/scene_loader.h"
#include "scene/session_platform.h"

namespace scene {

void TakeDeploymentSettings(const app::Settings& settings, SessionDef& def) {
  def.tuningBaseUrl = settings.tuningBaseUrl;
  def.tuningWaitSeconds = settings.tuningWaitSeconds;
  def.geolocationUrl = settings.geolocationUrl;
  def.ads.initSucceeds = settings.ads.simulatedInitOk;
  def.ads.featureSwitch = settings.ads.featureSwitch;
  def.ads.rewardedAvailable = settings.ads.rewardedAvailable;
  def.ads.fillRate = settings.ads.fillRate;
  def.ads.videoSeconds = settings.ads.videoSeconds;
  def.developerKeys = settings.developerKeys;
  def.pseudoLocale = settings.pseudoLocale;
  def.storeLink = settings.storeLink;
  def.smtp = settings.smtp;
}

GameSession::GameSession(SessionDef def) : def_(std::move(def)) {
  const engine::SystemWallClock system;
  const std::int64_t now = system.UnixSeconds();
  // The local offset is what the system's local time adds to UTC right now.
  const engine::LocalDateTime local = system.LocalNow(), utc = engine::CivilFromUnix(now);
  const std::int64_t localDays = engine::DaysFromCivil(local.year, local.month, local.day);
  const std::int64_t utcDays = engine::DaysFromCivil(utc.year, utc.month, utc.day);
  const std::int64_t systemOffset = (localDays - utcDays) * 86400 + (local.hour - utc.hour) * 3600 +
                                    (local.minute - utc.minute) * 60 + (local.second - utc.second);
  wallClock_ =
      engine::ManualWallClock(def_.startUnixSeconds.value_or(now),
                              def_.utcOffsetSeconds.value_or(static_cast<std::int32_t>(systemOffset)));
  if (def_.memoryStore) {
    store_ = std::make_unique<store::MemoryStore>();
  } else {
    // The store dates its daily backups by the session's clock, read on this thread only.
    store_ = OpenFileStore(def_.dataDir, [this] { return wallClock_.UnixSeconds(); });
    fileStore_ = true;
  }
  http_ = MakeHttpClient();
  engine::SimulatedAdSdkDef ads = def_.ads;
  ads.seed = def_.seed;
  ads_ = std::make_unique<engine::SimulatedAdSdk>(ads);
  services_.store = store_.get();
  services_.audio = &audio_;
  services_.wallClock = &wallClock_;
  services_.http = http_.get();
  services_.ads = ads_.get();
  services_.dataDir = def_.dataDir;
  services_.tuningBaseUrl =
      def_.tuningBaseUrl.empty() ? net::FileUrl(def_.assetsDir / "tuning" / "") : def_.tuningBaseUrl;
  services_.tuningWaitSeconds = def_.tuningWaitSeconds;
  services_.shippedTuningDir = def_.assetsDir / "tuning";
  services_.geolocationUrl = def_.geolocationUrl;
  services_.developerKeys = def_.developerKeys;
  services_.streamingAssetsDir = def_.assetsDir / "streaming";
  services_.pseudoLocale = def_.pseudoLocale;
  services_.storeLink = def_.storeLink;
  services_.urls = &recordedUrls_;
  if (!def_.mail) mail_ = MakeMailSender();
  services_.mail = def_.mail ? def_.mail : mail_.get();
  services_.smtp = def_.smtp;
  analytics_ = std::make_unique<engine::JsonLinesAnalytics>(analyticsFile(), wallClock_);
  services_.analytics = analytics_.get();
  services_.app = app::CurrentAppInfo();
  services_.random.Seed(def_.seed);
  ownSaveFiles_ =
      std::make_unique<app::FolderSaveFiles>(def_.exportDir.empty() ? def_.dataDir : def_.exportDir);
  saveFiles_ = ownSaveFiles_.get();
  services_.saveFiles = saveFiles_;
  RegisterGameComponents(registry_);
  LoadScene();
}

bool GameSession::LoadScene() {
  const std::filesystem::path file = def_.assetsDir / def_.sceneFile;
  LoadResult loaded = LoadSceneFile(file.string(), services_, registry_);
  for (const auto& problem : loaded.errors) spdlog::error("scene: {}", problem);
  if (!loaded.scene) {
    error_ = loaded.errors.empty() ? "the scene could not be loaded" : loaded.errors.front();
    return false;
  }
  scene_ = std::move(loaded.scene);
  automation_ = std::move(loaded.automation);
  spdlog::debug("Loading");
  scene_->Begin();
  return true;
}

GameSession::~GameSession() {
  // Tear the scene down before the services it points at.
  scene_.reset();
  http_.reset();
  // A mail still on its way is cancelled (its completion only logs).
  mail_.reset();
}

void GameSession::Step(double realSeconds) {
  wallClock_.Advance(realSeconds);
  // Outside answers arrive at the end of the frame: what a frame asked for is answered before
  // the next, and what they change is laid out and saved with the frame.
  scene_->Step(realSeconds, [this] {
    ads_->Poll(scene_->clock().realTime());
    http_->Poll();
  });
  store_->EndFrame();
  TellSaveProblem();
  if (!services_.confirmedImport.empty()) {
    const std::string text = std::move(services_.confirmedImport);
    services_.confirmedImport.clear();
    const ImportResult imported = ImportSave(text);
    if (!imported.ok && scene_) scene_->events().Publish(core::Notice{imported.error});
  }
}

void GameSession::EndOutsideFrame() {
  scene_->events().Publish(engine::FrameEnding{});
  store_->EndFrame();
}

void GameSession::TellSaveProblem() {
  // Taken only once someone shows notices (the message pop-up, from the scene's start).
  if (scene_->events().SubscriberCount<core::Notice>() == 0) return;
  const std::string problem = store_->TakeSaveProblem();
  if (!problem.empty()) scene_->events().Publish(core::Notice{"Progress cannot be saved: " + problem});
}

store::FlushResult GameSession::Pause() {
  if (paused_) return lastSave_;
  paused_ = true;
  scene_->ApplicationPause(true);
  lastSave_ = store_->Flush();
  return lastSave_;
}

void GameSession::Resume() {
  if (!paused_) return;
  paused_ = false;
  scene_->ApplicationPause(false);
  store_->EndFrame();
}

bool GameSession::SaveStoreNow() {
  const store::FlushResult saved = store_->Flush();
  // A store kept in memory has no disk to reach: what it holds is as safe as it gets.
  return !fileStore_ || saved.durable;
}

store::FlushResult GameSession::Quit() {
  if (quit_) return lastSave_;
  quit_ = true;
  if (scene_) scene_->ApplicationQuit();
  lastSave_ = store_->Flush();
  return lastSave_;
}

}  // namespace scene
