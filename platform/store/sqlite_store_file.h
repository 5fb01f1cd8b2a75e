#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/store/sqlite_handle.h"
#include "platform/store/sqlite_layout.h"
#include "platform/store/sqlite_rows.h"

namespace store::sqlite {

// The store file after opening: a connection ready for writing, and the entries the game starts with.
struct OpenedFile {
  // Closed when the file cannot be written (read-only, missing folder, no space...): the store then
  // keeps its entries in memory only.
  Connection db;
  // Every entry the game starts with: the file's, or what was salvaged and restored in its place.
  Entries entries;
  // The entries came from elsewhere (salvage, a backup) and still have to be written to `db`.
  bool entriesToWrite = false;
  // Where a damaged or foreign file was moved; empty if none was.
  std::filesystem::path setAside;
  // Why progress cannot be saved, in plain words; empty when `db` is open.
  std::string saveProblem;
};

// Opens `file`, creating it and its folder if missing, checks it and loads its entries. A damaged or
// foreign file is moved aside (never overwritten) after its readable rows are salvaged; what the
// salvage lacks comes from the newest daily backup that passes the checks. A file that can be read
// but not written is played from memory. `unixSeconds` (now, UTC) names the moved file. A file another
// program holds locked is waited for up to `lockWait` before the game plays without it.
OpenedFile OpenStoreFile(const std::filesystem::path& file, std::int64_t unixSeconds,
                         std::chrono::milliseconds lockWait = std::chrono::milliseconds(0));

// Moves `file` and its -wal, -shm and -journal companions to "<file>.damaged-<UTC time>[-n]" (companions
// keep their suffix) without replacing anything. Answers the new name, or empty if something stayed.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::int64_t unixSeconds);

}  // namespace store::sqlite
