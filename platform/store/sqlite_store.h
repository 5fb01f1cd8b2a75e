#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/key_value_store.h"
#include "platform/store/save_problem.h"
#include "platform/store/store_changes.h"

namespace store {

namespace sqlite {
class BatchWriter;
}

// Name of the store's file in the persistent-data folder (a file called "db" there belongs to others).
inline constexpr char kSqliteStoreFileName[] = "purrmerge.sqlite3";

// How the store's writer thread checkpoints the write-ahead log into the file, and when it backs up.
struct SqliteStoreOptions {
  // Log pages after which the writer copies the log into the file.
  int checkpointPages = 1000;
  // A writer with nothing to commit for this long copies what is left in the log.
  std::chrono::milliseconds idleCheckpointDelay{2000};
  // Now, in seconds since 1970 UTC: dates the daily backups and names damaged files. Called only on
  // the thread that uses the store, at open and in EndFrame; unset means the system clock.
  std::function<std::int64_t()> unixSeconds;
  // Backups of each kind (daily, session, hourly) kept in the folder.
  int keptBackups = 3;
  // Seconds of play between hourly backups. Play is the clock's time between frames; a gap of
  // more than `longestFrameGap` seconds (the game stopped, the clock set on) counts as none.
  std::int64_t hourlyBackupSeconds = 3600;
  std::int64_t longestFrameGap = 60;
  // How long opening waits for another program that holds the file locked to let go, before the
  // game plays without the file (from the newest backup, saving nothing this session).
  std::chrono::milliseconds lockedFileWait{10000};
  // Commit on a writer thread (natively); false commits each frame's batch on the calling thread as
  // it is handed over (where there are no threads).
  bool writerThread = true;
  // Without a writer thread: runs after every commit that changed the files (the page copies them to
  // the browser's lasting storage).
  std::function<void()> persisted;
};

// What the store's writer thread has done since open: for diagnostics, tests and benchmarks.
struct SqliteStoreStats {
  // Sequence of the last batch handed over by EndFrame or Flush (1, 2, ...; 0 before the first).
  std::uint64_t handedOver = 0;
  // Sequence of the last batch committed; batches commit in order, so every earlier one is on disk.
  std::uint64_t committed = 0;
  // Transactions committed: fewer than batches when the writer committed waiting frames together.
  std::uint64_t transactions = 0;
  // Checkpoints the writer ran.
  std::uint64_t checkpoints = 0;
  // Commit attempts that failed and were retried.
  std::uint64_t failedCommits = 0;
};

// The key-value store kept in "<folder>/purrmerge.sqlite3". Opening loads every entry into memory;
// each EndFrame hands that frame's changes, coalesced by key, to a writer thread that commits them
// as one transaction, so the calling thread never waits for the disk. The writer also keeps backups:
// one of each UTC day of play ("purrmerge.sqlite3.backup-<yyyymmdd>"), one of the store as each
// session opened it ("….backup-session-<yyyymmdd-hhmmss>") and one every hour of play
// ("….backup-hourly-<yyyymmdd-hhmmss>"), the last three of each, each checked before it is kept. A
// damaged file is moved aside after its readable rows are salvaged, the gaps filled from the newest
// good backup; a file that cannot be written is played from memory. Every call comes from one thread
// (the frame thread).
class SqliteStore final : public KeyValueStore {
 public:
  // Opens or creates the store in `folder` (created if missing). Never throws for a bad file.
  explicit SqliteStore(const std::filesystem::path& folder, SqliteStoreOptions options = {});
  // Flushes, then stops the writer thread.
  ~SqliteStore() override;
  // Not copyable: one store per file.
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // Hands this frame's changes to the writer thread; without changes, hands over nothing. On the
  // first frame of a UTC day with entries, asks the writer for that day's backup, and after each
  // hour of play for an hourly one.
  void EndFrame() override;
  // Hands over this frame's changes and waits until everything handed over is committed and synced.
  // If the disk refuses, logs an error and answers why; the changes stay in memory and are retried.
  FlushResult Flush() override;
  // Each problem that keeps progress from being saved, once: at open (read-only file or folder, no
  // space...) or when a commit fails.
  std::string TakeSaveProblem() override;

  // The store's file.
  const std::filesystem::path& FilePath() const { return filePath_; }
  // Where a damaged or foreign file found at open was moved (its -wal/-shm keep their suffix on
  // this name); empty if none was.
  const std::filesystem::path& SetAsidePath() const { return setAsidePath_; }
  // Whether changes reach a file; false when none could be opened or created (memory only).
  bool IsPersistent() const { return writer_ != nullptr; }
  // The writer's progress so far.
  SqliteStoreStats Stats() const;

 protected:
  // Records the change in this frame's batch, replacing an earlier change of the same key.
  void OnChanged(const std::string& key, const Value* value) override;

 private:
  std::int64_t Now() const;
  void HandOver();
  void RequestDailyBackup(std::int64_t now);
  void RequestHourlyBackup(std::int64_t now);

  std::function<std::int64_t()> clock_;
  std::filesystem::path filePath_;
  std::filesystem::path setAsidePath_;
  // Why nothing is saved when there is no writer.
  std::string memoryOnlyReason_;
  Changes pending_;
  std::uint64_t handedOver_ = 0;
  std::int64_t backupDay_ = std::numeric_limits<std::int64_t>::min();
  std::int64_t hourlySeconds_;
  std::int64_t longestFrameGap_;
  // The clock at the last frame, and the play counted since the last hourly backup.
  std::optional<std::int64_t> lastFrameAt_;
  std::int64_t playedSinceHourly_ = 0;
  // Declared before the writer, which reports to it until it stops.
  SaveProblems problems_;
  std::unique_ptr<sqlite::BatchWriter> writer_;
};

}  // namespace store
