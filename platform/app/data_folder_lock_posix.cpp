#include "platform/app/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace app {
namespace {

// flock() locks belong to the open file, not to the process's other descriptors of it: closing
// another descriptor of the file (as SQLite does with its own) never lets go of this one.
class FlockLock final : public DataFolderLock {
 public:
  explicit FlockLock(int fd) : fd_(fd) {}
  ~FlockLock() override { ::close(fd_); }
  FlockLock(const FlockLock&) = delete;
  FlockLock& operator=(const FlockLock&) = delete;

 private:
  int fd_;
};

// The holder's process number as it wrote it, or empty.
std::string ReadHolder(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return {};
  std::string pid(text, static_cast<std::size_t>(n));
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) return {};
  return "process " + pid;
}

}  // namespace

DataFolderLockResult LockDataFolder(const std::filesystem::path& folder) {
  DataFolderLockResult result;
  const std::filesystem::path file = folder / kDataFolderLockFileName;
  // Close-on-exec: a program the game starts (the browser for a link) must not inherit the hold.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS))
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    result.detail = "cannot open " + file.string() + ": " + std::strerror(errno);
    return result;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      result.heldElsewhere = true;
      result.detail = ReadHolder(fd);
    } else {
      result.detail = "cannot lock " + file.string() + ": " + std::strerror(error);
    }
    ::close(fd);
    return result;
  }
  // For the message a second start shows; the lock itself is what counts.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    // A read-only lock file still locks; it only names no holder.
  }
  result.lock = std::make_unique<FlockLock>(fd);
  return result;
}

}  // namespace app
