#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

struct sqlite3;

namespace store {

// How a SQLite call failed: its extended result code and the system's error number behind it.
struct SqliteFailure {
  // SQLite's extended result code (SQLITE_FULL, SQLITE_READONLY_DIRECTORY, ...).
  int code = 0;
  // errno of the system call that failed, or 0.
  int systemError = 0;
};

// The failure of the last call on `db`.
SqliteFailure FailureOf(sqlite3* db);

// Why progress cannot be saved, in words a player understands ("the disk is full"), from how the
// failed call failed. Read-only and cannot-open failures look at whether `folder` takes new files,
// to tell a read-only folder from a read-only file.
std::string PlainSaveProblem(SqliteFailure failure, const std::filesystem::path& folder);

// Whether a new file can be created in `folder` (tried with a probe file, removed again).
bool FolderAcceptsFiles(const std::filesystem::path& folder);

// Problems that keep progress from being saved, each told once: the writer thread reports them, the
// frame thread takes them.
class SaveProblems {
 public:
  // Records a problem; one already reported in this session is not told again. Any thread.
  void Report(const std::string& problem);
  // The oldest problem not taken yet, or empty. Cheap when there is none.
  std::string Take();

 private:
  std::atomic<bool> untoldAny_{false};
  std::mutex mutex_;
  std::set<std::string> reported_;
  std::vector<std::string> untold_;
};

}  // namespace store
