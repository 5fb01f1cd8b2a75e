#pragma once

#include <cstddef>
#include <filesystem>

namespace app {

// How much log an idle game may leave on a player's disk.
struct LogFileLimits {
  // A file that reaches this size is renamed "purrmerge.1.log" (the older ones move up by one)
  // and a new one is started.
  std::size_t fileBytes = 4 << 20;
  // Older files kept beside the current one; the oldest goes.
  std::size_t keptFiles = 3;
};

// Log lines go to "logs/purrmerge.log" in the data folder and, from warnings up, to stderr
// (never stdout: the driver's replies own it).
void SetUpLogging(const std::filesystem::path& dataDir, bool verbose, const LogFileLimits& limits = {});

// Until the data folder is known: warnings up to stderr, nothing to stdout.
void SetUpConsoleLogging(bool verbose);

}  // namespace app
