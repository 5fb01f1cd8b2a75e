#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace config {

// Writes `text` to `file`, replacing any earlier copy, and reads the file back. Returns what
// was read back, or nullopt with the reason in `why` when the copy cannot be written (a
// read-only or full folder, a folder in its place) or does not read back as it was written.
std::optional<std::string> KeepLocalCopy(const std::filesystem::path& file, const std::string& text,
                                         std::string& why);

}  // namespace config
