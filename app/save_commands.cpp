/*
 * Carries a saved game out of the store and back in without starting a game. An export turns all
 * store entries into one text and writes it. An import goes in a fixed order: read and check the
 * file, back up the present game, replace the entries, then flush. Each step that fails ends the
 * import with exit code 1.
 */
#include "app/save_commands.h"

#include <iostream>

#include <spdlog/spdlog.h>

#include "persistence/save_file.h"
#include "platform/app/app_info.h"
#include "platform/app/save_file_port.h"
#include "platform/app/wall_clock.h"
#include "platform/store/sqlite_store.h"

namespace app {

int ExportSaveFile(const std::filesystem::path& dataDir, const std::filesystem::path& file) {
  store::SqliteStore saved(dataDir);
  std::string error;
  if (!WriteFileWhole(file, persistence::WriteSaveFile(saved.Entries(), CurrentAppInfo().version), error)) {
    std::cerr << "purrmerge: the save was not exported: " << error << "\n";
    return 1;
  }
  std::cout << "The save is exported to " << file.string() << " (" << saved.Entries().size() << " entries)\n";
  return 0;
}

int ImportSaveFile(const std::filesystem::path& dataDir, const std::filesystem::path& file) {
  std::string text, error;
  if (!ReadFileForImport(file, persistence::kMaxSaveFileBytes, text, error)) {
    std::cerr << "purrmerge: This save cannot be imported: " << error << "\n";
    return 1;
  }
  // Parsed in full before the store is opened, so a bad file never gets near it.
  const persistence::SaveFileRead read = persistence::ReadSaveFile(text);
  if (!read.ok) {
    std::cerr << "purrmerge: This save cannot be imported: " << read.error << "\n";
    return 1;
  }
  store::SqliteStore saved(dataDir);
  const std::filesystem::path backup = persistence::KeepBackupBeforeImport(
      dataDir / "backups", persistence::WriteSaveFile(saved.Entries(), CurrentAppInfo().version),
      engine::SystemWallClock().UnixSeconds(), error);
  // No backup, no import: up to here none of the store's entries has been replaced.
  if (backup.empty()) {
    std::cerr << "purrmerge: The save was not imported: the current game could not be backed up (" << error
              << ")\n";
    return 1;
  }
  persistence::ReplaceStoreEntries(saved, read.entries);
  const store::FlushResult written = saved.Flush();
  // Success is claimed only once the flush reports the entries durable. The entries are already
  // replaced in the open store by now, so the message names the backup that holds the earlier
  // game.
  if (!written.durable) {
    std::cerr << "purrmerge: The save was not imported: " << written.error << " (the game before it is in "
              << backup.string() << ")\n";
    return 1;
  }
  spdlog::info("save import: {} entries from {}; the game before it is in {}", read.entries.size(),
               file.string(), backup.string());
  std::cout << "The save is imported (" << read.entries.size() << " entries); the game before it is kept in "
            << backup.string() << "\n";
  return 0;
}

}  // namespace app
