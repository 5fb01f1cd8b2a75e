#include "platform/app/data_folder_lock.h"

namespace app {
namespace {

// The browser keeps one game per page's storage by itself; there is nothing to lock.
class NoLock final : public DataFolderLock {};

}  // namespace

DataFolderLockResult LockDataFolder(const std::filesystem::path&) {
  DataFolderLockResult result;
  result.lock = std::make_unique<NoLock>();
  return result;
}

}  // namespace app
