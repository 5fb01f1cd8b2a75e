#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace app {

// Name of the lock file in the persistent-data folder.
inline constexpr char kDataFolderLockFileName[] = "purrmerge.lock";

// An exclusive hold on a data folder for as long as it lives, so that two games never play one
// save. The system lets go of it when the process ends, however it ends, so a crash never
// leaves a folder locked. Platforms without such locks (the browser) hold nothing.
class DataFolderLock {
 public:
  virtual ~DataFolderLock() = default;
};

// What trying to lock a data folder came to.
struct DataFolderLockResult {
  // The hold, when it was taken.
  std::unique_ptr<DataFolderLock> lock;
  // Another process holds the folder: this one must not play it.
  bool heldElsewhere = false;
  // Who holds it ("process 1234"), when that is known; or why no lock could be taken at all.
  std::string detail;
};

// Takes the lock of `folder` (which must exist) without waiting. A folder that cannot take a lock
// file (read-only, a file system without locks) answers no lock and not held elsewhere: the game
// still plays it, as it plays a save it cannot write.
DataFolderLockResult LockDataFolder(const std::filesystem::path& folder);

}  // namespace app
