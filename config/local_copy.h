#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace config {

// Writes `text` to `file`, replacing any earlier copy, and reads the file back. Returns what
// was read back, or nullopt with the reason in `why` when the copy cannot be written (a
// read-only or full folder, a folder in its place) or does not read back as it was written.
std::optional<std::string> KeepLocalCopy(const std::filesystem::path& file, const std::string& text,
                                         std::string& why);

// The most bytes a sheet read from the device may hold (a copy, or a sheet shipped with the
// game): as much as a download may bring.
inline constexpr std::size_t kMostLocalSheetBytes = std::size_t{1} << 20;

// The text of a sheet kept on the device, or nullopt with the reason in `why`. Only a regular
// file of at most kMostLocalSheetBytes is read, without waiting: a FIFO or a device in its
// place is refused, as the downloads refuse them.
std::optional<std::string> ReadLocalSheet(const std::filesystem::path& file, std::string& why);

}  // namespace config
