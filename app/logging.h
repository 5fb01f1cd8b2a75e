#pragma once

#include <filesystem>

namespace app {

// Log lines go to "logs/purrmerge.log" in the data folder and, from warnings up, to stderr
// (never stdout: the driver's replies own it).
void SetUpLogging(const std::filesystem::path& dataDir, bool verbose);

}  // namespace app
