#include "config/local_copy.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/net/file_download.h"

namespace config {
namespace {

std::string Reason(const char* what) {
  const int error = errno;
  return error ? std::string(what) + ": " + std::strerror(error) : std::string(what);
}

}  // namespace

std::optional<std::string> KeepLocalCopy(const std::filesystem::path& file, const std::string& text,
                                         std::string& why) {
  errno = 0;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    why = Reason("cannot be opened for writing");
    return std::nullopt;
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // A full disk often shows only when the buffer is flushed, at close.
  out.close();
  if (!out) {
    why = Reason("cannot be written");
    return std::nullopt;
  }
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = Reason("cannot be opened for reading");
    return std::nullopt;
  }
  // One byte more than was written shows a copy that is not what was written.
  std::string back(text.size() + 1, '\0');
  in.read(back.data(), static_cast<std::streamsize>(back.size()));
  if (in.bad()) {
    why = Reason("cannot be read");
    return std::nullopt;
  }
  back.resize(static_cast<std::size_t>(in.gcount()));
  if (back != text) {
    why = "reads back as " + std::to_string(back.size()) + " bytes, not the " + std::to_string(text.size()) +
          " written";
    return std::nullopt;
  }
  return back;
}

std::optional<std::string> ReadLocalSheet(const std::filesystem::path& file, std::string& why) {
  net::FileDownload read(file.string(), kMostLocalSheetBytes);
  // A regular file never makes a read wait, so each step reads on until the end; a step that
  // reads nothing without finishing would be a file that wants to wait.
  while (!read.finished())
    if (read.Step(kMostLocalSheetBytes + 1) == 0 && !read.finished()) {
      why = "cannot be read without waiting";
      return std::nullopt;
    }
  net::HttpResult result = read.TakeResult();
  if (!result.ok) {
    why = result.error;
    return std::nullopt;
  }
  return std::move(result.body);
}

}  // namespace config
