#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/settings.h"

namespace app {

// Reads an environment variable; null when unset. Tests pass their own.
using EnvLookup = std::function<const char*(const char*)>;

// The settings: defaults, then the TOML file (`file`, else $PURRMERGE_SETTINGS, else
// "<dataDir>/settings.toml" when it exists), then environment variables. A missing or
// malformed file, a value of the wrong type or a bad variable is logged (and appended to
// `problems`) and leaves the earlier value; loading never fails.
Settings LoadSettings(const std::optional<std::filesystem::path>& file, const std::filesystem::path& dataDir,
                      const std::filesystem::path& assetsDir, std::vector<std::string>* problems = nullptr,
                      const EnvLookup& env = std::getenv);

// The default tuning address: the file:// URL of the assets' "tuning/" folder.
std::string DefaultTuningBaseUrl(const std::filesystem::path& assetsDir);

}  // namespace app
