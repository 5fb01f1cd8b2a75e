#pragma once

#include <filesystem>

namespace app {

// --export-save: writes the game saved in `dataDir` to `file` as an exported save. Answers the
// process's exit code (0, or 1 with the reason on stderr).
int ExportSaveFile(const std::filesystem::path& dataDir, const std::filesystem::path& file);

// --import-save: checks `file` whole; a good save replaces the game saved in `dataDir` (kept first
// as a save file in its "backups" folder). Answers the exit code: 1 with the reason on stderr for a
// bad file, and the store is untouched.
int ImportSaveFile(const std::filesystem::path& dataDir, const std::filesystem::path& file);

}  // namespace app
