#include "config/local_copy.h"

#include <cerrno>
#include <cstring>
#include <fstream>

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

}  // namespace config
