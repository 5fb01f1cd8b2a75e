/*
 * Reads a local file into memory in slices, so the caller decides how much one call may read. The
 * first Step also opens and checks the file; reading goes on until end of file or an error. Both
 * close the descriptor and set the finished flag, after which TakeResult moves the result out.
 */
#include "platform/net/file_download.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

namespace net {

FileDownload::FileDownload(std::string path, std::size_t cap) : path_(std::move(path)), cap_(cap) {}

FileDownload::~FileDownload() {
  if (fd_ >= 0) ::close(fd_);
}

void FileDownload::Fail(std::string error) {
  // Starting from a fresh result drops the bytes read so far, so an error carries no partial body.
  result_ = HttpResult{};
  result_.error = std::move(error);
  finished_ = true;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::size_t FileDownload::Step(std::size_t budget) {
  if (finished_) return 0;
  if (!opened_) {
    opened_ = true;
    // Non-blocking, so that opening a FIFO without a writer returns at once.
    fd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
      Fail("cannot open " + path_ + ": " + std::strerror(errno));
      return 0;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
      Fail("cannot read " + path_ + ": " + std::strerror(errno));
      return 0;
    }
    if (!S_ISREG(st.st_mode)) {
      Fail(path_ + " is not a regular file");
      return 0;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > cap_) {
      Fail("file larger than " + std::to_string(cap_) + " bytes");
      return 0;
    }
  }
  std::size_t read = 0;
  // A zero budget reads nothing, and a file that exactly fills the budget finishes in a later
  // Step, when read returns 0.
  while (read < budget) {
    // One byte past the cap tells a file that grew beyond it.
    const std::size_t room = cap_ - result_.body.size();
    // With a cap of 10 and 8 bytes held, up to 3 are asked for; getting 3 makes 11 and fails
    // below. The SIZE_MAX test keeps room + 1 from wrapping to 0.
    const std::size_t want = std::min(budget - read, room < SIZE_MAX ? room + 1 : room);
    const std::size_t had = result_.body.size();
    result_.body.resize(had + want);
    const ssize_t n = ::read(fd_, result_.body.data() + had, want);
    result_.body.resize(had + (n > 0 ? static_cast<std::size_t>(n) : 0));
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) break;
      Fail("cannot read " + path_ + ": " + std::strerror(errno));
      return read;
    }
    if (n == 0) {
      result_.ok = true;
      finished_ = true;
      ::close(fd_);
      fd_ = -1;
      return read;
    }
    read += static_cast<std::size_t>(n);
    if (result_.body.size() > cap_) {
      Fail("file larger than " + std::to_string(cap_) + " bytes");
      return read;
    }
  }
  return read;
}

HttpResult FileDownload::TakeResult() { return std::move(result_); }

}  // namespace net
