/*
 * Finds the user's downloads folder and carries save text to and from files. Deliver creates its
 * folder and hands the text to WriteFileWhole, while ReadFileForImport checks a file's kind and
 * size as it takes it in. Both directions report failure by returning false with a message in
 * `error`.
 */
#include "platform/app/save_file_port.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace app {
namespace {

std::filesystem::path Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? std::filesystem::path(v) : std::filesystem::path();
}

// The XDG_DOWNLOAD_DIR line of user-dirs.dirs: "$HOME/Downloads" or an absolute path.
std::filesystem::path FromUserDirs(const std::filesystem::path& home) {
  std::filesystem::path config = Env("XDG_CONFIG_HOME");
  if (config.empty()) config = home / ".config";
  std::ifstream in(config / "user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    const std::string prefix = "XDG_DOWNLOAD_DIR=\"";
    // The prefix test comes first, so back() never sees an empty line.
    if (line.rfind(prefix, 0) != 0 || line.back() != '"') continue;
    std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    // For "$HOME/Downloads" substr(5) leaves "/Downloads"; relative_path drops the slash, since
    // joining an absolute path would replace `home`.
    if (value.rfind("$HOME", 0) == 0) return home / std::filesystem::path(value.substr(5)).relative_path();
    if (!value.empty() && value[0] == '/') return value;
  }
  return {};
}

}  // namespace

std::filesystem::path DownloadsFolder() {
  if (auto dir = Env("XDG_DOWNLOAD_DIR"); !dir.empty()) return dir;
  const std::filesystem::path home = Env("HOME");
  if (home.empty()) return std::filesystem::current_path();
  if (auto dir = FromUserDirs(home); !dir.empty()) return dir;
  std::error_code ec;
  if (std::filesystem::is_directory(home / "Downloads", ec)) return home / "Downloads";
  return home;
}

// The text goes to a ".partial" file beside the target and is renamed over it only when complete,
// so a failed write leaves an existing file as it was.
bool WriteFileWhole(const std::filesystem::path& file, const std::string& text, std::string& error) {
  std::filesystem::path partial = file;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot write " + file.string() + " (" + std::strerror(errno) + ")";
      return false;
    }
    out << text;
    // Flushing brings out errors still hidden in the buffer before the result is checked.
    out.flush();
    if (!out) {
      error = "cannot write " + file.string() + " (" + std::strerror(errno) + ")";
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    error = "cannot write " + file.string() + " (" + ec.message() + ")";
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

bool ReadFileForImport(const std::filesystem::path& file, std::size_t maxBytes, std::string& text,
                       std::string& error) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status)) {
    error = "there is no file " + file.string();
    return false;
  }
  if (std::filesystem::is_directory(status)) {
    error = file.string() + " is a folder, not a save file";
    return false;
  }
  // Pipes and devices stop here, as reading one could block or never end.
  if (!std::filesystem::is_regular_file(status)) {
    error = file.string() + " is not a file";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string() + " (" + std::strerror(errno) + ")";
    return false;
  }
  text.clear();
  char buffer[65536];
  // The last, short read fails but still delivers bytes, hence gcount: 70000 bytes arrive as 65536
  // and then 4464. Checking the size per block ends an oversized read early, with `text` partly
  // filled.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes) {
      error = file.string() + " is too large to be a save";
      return false;
    }
  }
  if (in.bad()) {
    error = "cannot read " + file.string();
    return false;
  }
  return true;
}

bool FolderSaveFiles::Deliver(const std::string& fileName, const std::string& text, std::string& where,
                              std::string& error) {
  std::error_code ec;
  // An error here is not examined: without the folder, the write below fails and reports it.
  std::filesystem::create_directories(folder_, ec);
  const std::filesystem::path file = folder_ / fileName;
  if (!WriteFileWhole(file, text, error)) return false;
  where = file.string();
  return true;
}

}  // namespace app
