#pragma once

#include <cstddef>
#include <string>

#include "platform/net/http_client.h"

namespace net {

// A file:// request, read a bounded piece per Step and never waiting. Only a regular file is
// read: a FIFO would block the open or the reads until some writer comes, a device such as
// /dev/zero never ends, and a folder has no bytes, so those are refused with an error. A file
// larger than the cap fails as an oversized HTTP body does.
class FileDownload {
 public:
  FileDownload(std::string path, std::size_t cap);
  ~FileDownload();
  FileDownload(const FileDownload&) = delete;
  FileDownload& operator=(const FileDownload&) = delete;

  // Opens the file on the first call, then reads on by at most `budget` bytes; returns how
  // many it read.
  std::size_t Step(std::size_t budget);
  // Whether the result is final.
  bool finished() const { return finished_; }
  // The result once finished: ok with the whole file, or the error (status 0, no body).
  HttpResult TakeResult();

 private:
  void Fail(std::string error);

  std::string path_;
  std::size_t cap_;
  int fd_ = -1;
  bool opened_ = false;
  bool finished_ = false;
  HttpResult result_;
};

}  // namespace net
