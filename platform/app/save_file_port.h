#pragma once

#include <filesystem>
#include <string>

namespace app {

// Where an exported save goes and where a save to import comes from. The window writes the export
// into the player's downloads folder and takes a save file dropped on it; a page in a browser would
// offer the export as a download and open a file picker for the import.
class SaveFilePort {
 public:
  virtual ~SaveFilePort() = default;
  // Hands the export `text` to the player under `fileName`. True with `where` set to what to tell
  // the player (the file's path); false with `error` in plain words.
  virtual bool Deliver(const std::string& fileName, const std::string& text, std::string& where,
                       std::string& error) = 0;
  // Lets the player choose a save to import; its text comes back to the session
  // (GameSession::OfferSaveFile). False when the platform has no picker of its own (the window takes a
  // dropped file instead).
  virtual bool PickForImport() { return false; }
  // Whether PickForImport opens a picker: where it does, the window's "drop a file" hint is not shown.
  virtual bool HasPicker() const { return false; }
};

// The desktop's way: exports are written into a folder.
class FolderSaveFiles final : public SaveFilePort {
 public:
  explicit FolderSaveFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}
  bool Deliver(const std::string& fileName, const std::string& text, std::string& where,
               std::string& error) override;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// The player's downloads folder (XDG): $XDG_DOWNLOAD_DIR, else the one named in
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config), else ~/Downloads, else the home folder.
std::filesystem::path DownloadsFolder();

// Writes `text` to `file` whole: into a file beside it first, then renamed into place. False with
// `error` set when it cannot.
bool WriteFileWhole(const std::filesystem::path& file, const std::string& text, std::string& error);

// Reads a save file for an import: false with `error` in plain words for a folder, a missing or
// unreadable file, or one larger than `maxBytes`.
bool ReadFileForImport(const std::filesystem::path& file, std::size_t maxBytes, std::string& text,
                       std::string& error);

}  // namespace app
