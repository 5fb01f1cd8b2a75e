#include "app/paths.h"

#include <cstdlib>
#include <system_error>

namespace app {
namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

bool HasScenes(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_directory(dir / "scenes", ec);
}

}  // namespace

std::filesystem::path ResolveDataDir(const std::string& given) {
  if (!given.empty()) return given;
  if (auto env = Env("PURRMERGE_DATA_DIR"); !env.empty()) return env;
  if (auto xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return std::filesystem::path(xdg) / "purrmerge";
  if (auto home = Env("HOME"); !home.empty()) return std::filesystem::path(home) / ".local/share/purrmerge";
  return "purrmerge-data";
}

std::filesystem::path ResolveAssetsDir(const std::string& given, const char* argv0) {
  if (!given.empty()) return given;
  if (auto env = Env("PURRMERGE_ASSETS"); !env.empty()) return env;
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::weakly_canonical(argv0, ec);
  if (!ec) {
    for (auto candidate : {exe.parent_path() / "assets", exe.parent_path() / "../share/purrmerge/assets"})
      if (HasScenes(candidate)) return candidate;
  }
  return PURRMERGE_SOURCE_ASSETS;
}

}  // namespace app
