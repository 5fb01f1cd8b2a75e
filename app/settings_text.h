#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// Bounds far beyond any real settings file (ours hold a few hundred bytes of short lines), so
// that no file, however made, reaches the TOML parser with a shape that could exhaust it (a key
// of thousands of dotted parts overflows its stack).
inline constexpr std::size_t kMaxSettingsBytes = 64 * 1024;
inline constexpr std::size_t kMaxSettingsLineBytes = 4096;
// Dots in one line outside strings and comments: a key's parts, a number's decimal point.
inline constexpr int kMaxSettingsDotsPerLine = 64;
// Arrays and inline tables inside each other.
inline constexpr int kMaxSettingsNesting = 16;

// Why `text` is beyond what a settings file needs ("line 3 is 80000 bytes long ..."); empty
// when it is not. Strings are told apart as the TOML grammar has them, so dots and brackets
// inside a quoted address do not count.
std::string SettingsShapeProblem(std::string_view text);

// What is at `path` when it is not a file to read: "does not exist", "is a folder", "is a
// named pipe (FIFO)", "is a device", ...; empty for a regular file.
std::string NotAFileProblem(const std::filesystem::path& path);

// The text of the settings file `path`, or nullopt with `why` when it cannot be read, is larger
// than kMaxSettingsBytes or has a shape beyond a settings file.
std::optional<std::string> ReadSettingsText(const std::filesystem::path& path, std::string* why);

}  // namespace app
