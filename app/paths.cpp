/*
 * Works out where the program's data, executable and assets are. Each choice runs from the most
 * explicit source to the most general, and the first that gives an answer wins. The executable's
 * folder is found first, since the search for assets starts from it.
 */
#include "app/paths.h"

#include <cstdlib>
#include <system_error>

#ifndef PURRMERGE_INSTALLED_ASSETS
#define PURRMERGE_INSTALLED_ASSETS "../share/purrmerge"
#endif

namespace app {
namespace {

// An unset variable and an empty one look the same to the callers, which then try their next
// choice.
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
  // Relative, so it lands in the working directory.
  return "purrmerge-data";
}

std::filesystem::path ExecutableDir(const std::filesystem::path& known, const char* argv0) {
  // Started through PATH, argv[0] is a bare name: only the system knows where the file is.
  if (!known.empty()) return known;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::weakly_canonical(argv0 ? argv0 : "", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path RunningExecutableDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path ResolveAssetsDir(const std::string& given, const std::filesystem::path& executableDir) {
  if (!given.empty()) return given;
  if (auto env = Env("PURRMERGE_ASSETS"); !env.empty()) return env;
  if (!executableDir.empty()) {
    // With the default above, an executable in /opt/game/bin tries /opt/game/bin/assets, then
    // /opt/game/share/purrmerge. Only these two are tested for scenes; a folder named by the user
    // is taken as it is.
    for (const auto& candidate : {executableDir / "assets", executableDir / PURRMERGE_INSTALLED_ASSETS})
      if (HasScenes(candidate)) return candidate.lexically_normal();
  }
  return PURRMERGE_SOURCE_ASSETS;
}

}  // namespace app
