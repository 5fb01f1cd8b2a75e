#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/store/key_value_store.h"

namespace persistence {

// Every stored entry of a game, by key.
using SaveEntries = std::map<std::string, store::Value, std::less<>>;

// The layout of an exported save; a file of a newer one is refused.
inline constexpr int kSaveFormatVersion = 1;
// The file name's ending.
inline constexpr std::string_view kSaveFileExtension = ".purrmerge";
// Larger files are refused before they are parsed.
inline constexpr std::size_t kMaxSaveFileBytes = 16 * 1024 * 1024;

// A save the player carries: readable JSON holding every entry with its type, the format's version,
// the game's version and a checksum of the entries.
std::string WriteSaveFile(const SaveEntries& entries, std::string_view gameVersion);

// What reading a save file found.
struct SaveFileRead {
  bool ok = false;
  // Why the file cannot be imported, in words for the player ("the checksum does not match: the file
  // was changed or damaged"); empty when ok.
  std::string error;
  SaveEntries entries;
  std::string gameVersion;
};

// Reads a save file and checks it whole: its format, version and checksum, and every entry against
// what the game's readers accept (CheckSavedEntry). Nothing is half-read: a file with one bad entry
// is refused.
SaveFileRead ReadSaveFile(std::string_view text);

// Makes the store hold exactly `entries`: keys it lacks are deleted, every entry is written.
void ReplaceStoreEntries(store::KeyValueStore& store, const SaveEntries& entries);

// Keeps `exported` (the game before an import) as a save file in `folder`, named after the UTC time
// `unixSeconds` ("before-import-20270103-180000.purrmerge", never over another file). Answers the
// file, or an empty path with `error` set.
std::filesystem::path KeepBackupBeforeImport(const std::filesystem::path& folder, const std::string& exported,
                                             std::int64_t unixSeconds, std::string& error);

// CRC-32 (the common polynomial) of `bytes`, as eight hexadecimal digits.
std::string Crc32Hex(std::string_view bytes);

}  // namespace persistence
