/*
 * Turns SQLite and system error codes into short reasons why saving failed, and hands out each
 * distinct reason once. PlainSaveProblem picks the words from the codes FailureOf collects;
 * SaveProblems queues texts in Report until Take fetches them one at a time, oldest first.
 */
#include "platform/store/save_problem.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/store/sqlite_handle.h"

namespace store {

// Reads the connection's latest error, so it must run before another call on db replaces it.
SqliteFailure FailureOf(sqlite3* db) { return {sqlite3_extended_errcode(db), sqlite3_system_errno(db)}; }

std::string PlainSaveProblem(SqliteFailure failure, const std::filesystem::path& folder) {
  // The system's reason is the plainest where SQLite reports only an I/O error.
  switch (failure.systemError) {
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    case EROFS:
      return "the save folder is read-only";
    default:
      break;
  }
  const int sqliteCode = failure.code;
  // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
  // 0xff is 10, SQLITE_IOERR.
  switch (sqliteCode & 0xff) {
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_READONLY:
      if (sqliteCode == SQLITE_READONLY_DIRECTORY || !FolderAcceptsFiles(folder))
        return "the save folder is read-only";
      return "the save file is read-only";
    case SQLITE_CANTOPEN:
      return FolderAcceptsFiles(folder) ? "the save file cannot be opened" : "the save folder is read-only";
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "the game may not write its save file";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program is using the save file";
    case SQLITE_IOERR:
      return "the disk reported an error";
    case SQLITE_NOMEM:
      return "the device is out of memory";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return "the save file is damaged";
    default:
      return "the save file cannot be written";
  }
}

// Finds out by creating a file and deleting it again. Removal errors land in ec and are ignored,
// so only the fopen decides; a missing folder also answers false.
bool FolderAcceptsFiles(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / ".purrmerge-write-probe";
  std::error_code ec;
  std::filesystem::remove(probe, ec);
  std::FILE* file = std::fopen(sqlite::Utf8FileName(probe).c_str(), "wb");
  if (!file) return false;
  std::fclose(file);
  std::filesystem::remove(probe, ec);
  return true;
}

void SaveProblems::Report(const std::string& problem) {
  std::lock_guard lock(mutex_);
  // Take leaves reported_ alone, so a problem already told is not queued again.
  if (!reported_.insert(problem).second) return;
  untold_.push_back(problem);
  untoldAny_.store(true, std::memory_order_release);
}

std::string SaveProblems::Take() {
  // Skips the lock while nothing waits; the queue is checked again under it.
  if (!untoldAny_.load(std::memory_order_acquire)) return {};
  std::lock_guard lock(mutex_);
  if (untold_.empty()) return {};
  std::string problem = std::move(untold_.front());
  untold_.erase(untold_.begin());
  // Stays true while more problems wait, so the next call fetches the next one.
  untoldAny_.store(!untold_.empty(), std::memory_order_release);
  return problem;
}

}  // namespace store
