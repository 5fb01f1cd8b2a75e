#pragma once

#include <filesystem>
#include <string>

namespace app {

// The persistent-data folder: the given one, else $PURRMERGE_DATA_DIR, else the user's
// data folder.
std::filesystem::path ResolveDataDir(const std::string& given);
// The folder of the running executable: `known` (what the system says, empty when it cannot
// tell), else the folder `argv0` names.
std::filesystem::path ExecutableDir(const std::filesystem::path& known, const char* argv0);
// The folder of the running executable as the system knows it (also when it was started
// through PATH); empty when the system cannot tell.
std::filesystem::path RunningExecutableDir();
// The assets folder: the given one, else $PURRMERGE_ASSETS, else beside the executable, else
// where an installation puts them relative to the executable (`../share/purrmerge`), else
// the source tree it was built from.
std::filesystem::path ResolveAssetsDir(const std::string& given, const std::filesystem::path& executableDir);

}  // namespace app
