// The session's side of saves the player carries: export, import with its backup, and the fresh
// start that follows an import.
#include <spdlog/spdlog.h>

#include "core/game_events.h"
#include "persistence/save_file.h"
#include "scene/game_session.h"
#include "scene/session_platform.h"

namespace scene {

void GameSession::SetSaveFilePort(app::SaveFilePort* port) {
  saveFiles_ = port ? port : ownSaveFiles_.get();
  services_.saveFiles = saveFiles_;
}

std::string GameSession::ExportSave() {
  // What the game holds only in memory (the balance since the last autosave) goes into the store
  // first, as a pause would save it.
  if (scene_ && !paused_) {
    scene_->ApplicationPause(true);
    scene_->ApplicationPause(false);
  }
  store_->EndFrame();
  return persistence::WriteSaveFile(store_->Entries(), services_.app.version);
}

void GameSession::OfferSaveFile(std::string text) {
  if (scene_) scene_->events().Publish(core::SaveFileOffered{std::move(text)});
  store_->EndFrame();
}

void GameSession::OfferSaveFileAt(const std::filesystem::path& file) {
  std::string text, error;
  if (app::ReadFileForImport(file, persistence::kMaxSaveFileBytes, text, error)) {
    OfferSaveFile(std::move(text));
  } else if (scene_) {
    spdlog::warn("save import refused: {}", error);
    scene_->events().Publish(core::Notice{"This save cannot be imported: " + error});
    store_->EndFrame();
  }
}

GameSession::ImportResult GameSession::ImportSave(const std::string& text) {
  ImportResult result;
  persistence::SaveFileRead read = persistence::ReadSaveFile(text);
  if (!read.ok) {
    result.error = "This save cannot be imported: " + read.error;
    spdlog::warn("save import refused: {}", read.error);
    return result;
  }
  // The game as it stands now is kept as a save file of its own, so the import can be undone.
  std::string error;
  const std::filesystem::path backup =
      persistence::KeepBackupBeforeImport(def_.backupDir.empty() ? def_.dataDir / "backups" : def_.backupDir,
                                          ExportSave(), wallClock_.UnixSeconds(), error);
  if (backup.empty()) {
    result.error = "The save was not imported: the current game could not be backed up (" + error + ")";
    spdlog::error("save import stopped: {}", error);
    return result;
  }
  spdlog::info("save import: the current game is backed up in {}", backup.string());
  persistence::ReplaceStoreEntries(*store_, read.entries);
  if (!SaveStoreNow())
    spdlog::error("save import: the imported game is not on the disk yet; saving is retried");
  spdlog::info("save import: {} entries from a save of version {}; the game starts anew", read.entries.size(),
               read.gameVersion);
  result.ok = true;
  result.backup = backup;
  if (!Restart()) {
    result.ok = false;
    result.error = "The game could not start again after the import: " + error_;
  }
  return result;
}

bool GameSession::Restart() {
  // As a crash and a start: the old scene saves nothing (the store already holds the new game);
  // downloads and the advertising SDK's answers meant for it go with it.
  scene_.reset();
  http_ = MakeHttpClient();
  services_.http = http_.get();
  engine::SimulatedAdSdkDef ads = def_.ads;
  ads.seed = def_.seed;
  ads_ = std::make_unique<engine::SimulatedAdSdk>(ads);
  services_.ads = ads_.get();
  services_.texts = nullptr;
  services_.quitRequested = false;
  services_.confirmedImport.clear();
  services_.random.Seed(def_.seed);
  automation_ = nlohmann::json::object();
  ++restarts_;
  if (!LoadScene()) return false;
  store_->EndFrame();
  return true;
}

}  // namespace scene
