#pragma once

#include <filesystem>
#include <string>

namespace app {

// The persistent-data folder: the given one, else $PURRMERGE_DATA_DIR, else the user's
// data folder.
std::filesystem::path ResolveDataDir(const std::string& given);
// The assets folder: the given one, else $PURRMERGE_ASSETS, else beside the executable,
// else the source tree it was built from.
std::filesystem::path ResolveAssetsDir(const std::string& given, const char* argv0);

}  // namespace app
