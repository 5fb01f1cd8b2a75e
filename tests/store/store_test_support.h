#pragma once

#include <spdlog/logger.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/key_value_store.h"

struct sqlite3;

namespace store::testing {

// A new empty folder under the system temp folder, removed with its contents at the end.
class TempFolder {
 public:
  // Creates the folder.
  TempFolder();
  // Removes the folder and everything in it.
  ~TempFolder();
  // Not copyable: one owner removes it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder.
  const std::filesystem::path& path() const { return path_; }
  // A path inside the folder.
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Collects every log line while it lives (it replaces the default logger, then restores it).
class LogCapture {
 public:
  // One log line: its level and its message.
  struct Line {
    spdlog::level::level_enum level;
    std::string text;
  };

  // Starts collecting.
  LogCapture();
  // Restores the previous default logger.
  ~LogCapture();
  // Not copyable: it holds the default logger.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The lines so far.
  std::vector<Line> Lines() const;
  // Whether a line of `level` contains every one of `parts`.
  bool Has(spdlog::level::level_enum level, const std::vector<std::string>& parts) const;
  // Whether any line, of any level, contains `text`.
  bool Mentions(const std::string& text) const;

 private:
  struct Sink;
  std::shared_ptr<Sink> sink_;
  std::shared_ptr<spdlog::logger> previous_;
};

// While it lives, the calling thread (and threads it starts) obeys file permissions even as root: it
// lowers the capabilities that override them, and raises them again at the end. Without them a
// read-only file is read-only for the store too.
class ObeyFilePermissions {
 public:
  // Lowers the override capabilities, if the thread has them.
  ObeyFilePermissions();
  // Raises them again.
  ~ObeyFilePermissions();
  ObeyFilePermissions(const ObeyFilePermissions&) = delete;
  ObeyFilePermissions& operator=(const ObeyFilePermissions&) = delete;

 private:
  bool lowered_ = false;
};

// Sets a file's or folder's permission bits while it lives, then puts the old ones back.
class ScopedMode {
 public:
  // Applies `mode` (e.g. 0555) to `path`.
  ScopedMode(std::filesystem::path path, std::filesystem::perms mode);
  // Restores the permissions `path` had.
  ~ScopedMode();
  ScopedMode(const ScopedMode&) = delete;
  ScopedMode& operator=(const ScopedMode&) = delete;

 private:
  std::filesystem::path path_;
  std::filesystem::perms previous_;
};

// A file's bytes (empty if it cannot be read).
std::string ReadBytes(const std::filesystem::path& file);
// Replaces a file's bytes.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
// `size` bytes from a seeded generator.
std::string RandomBytes(std::size_t size, unsigned seed);

// A plain SQLite connection for looking at, or tampering with, a store file.
class RawDb {
 public:
  // With `keepLog`, closing leaves the write-ahead log as it was instead of checkpointing it.
  explicit RawDb(const std::filesystem::path& file, bool keepLog = false);
  // Closes the connection.
  ~RawDb();
  // Not copyable: one owner closes it.
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // Runs parameterless SQL; fails the current test on error.
  void Exec(const std::string& sql);
  // Every row of `sql` with `params` bound as text, columns as text ("<null>" for NULL).
  std::vector<std::vector<std::string>> Rows(const std::string& sql,
                                             const std::vector<std::string>& params = {});

 private:
  sqlite3* db_ = nullptr;
};

// Same type and same value; floats compare by bits, any NaN equals any NaN.
bool SameValue(const Value& a, const Value& b);
// A value for failure messages.
std::string Describe(const Value& value);
std::string Describe(const std::optional<Value>& value);

}  // namespace store::testing
