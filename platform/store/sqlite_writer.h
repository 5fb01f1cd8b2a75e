#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/batch_writer.h"
#include "platform/store/key_value_store.h"
#include "platform/store/save_problem.h"
#include "platform/store/sqlite_backup.h"
#include "platform/store/sqlite_handle.h"
#include "platform/store/store_changes.h"

namespace store::sqlite {

// Commits batches and runs checkpoints on one connection of the store file. Used from one thread
// at a time: the writer thread (or, to compare, the frame thread itself).
class Committer {
 public:
  // Takes over an open connection of the store file; statements are prepared on first use.
  explicit Committer(Connection db);
  // Not copyable: the log hook points at this object.
  Committer(const Committer&) = delete;
  Committer& operator=(const Committer&) = delete;

  // Takes checkpoints away from SQLite, which would run them inside whichever commit crosses its
  // threshold; CheckpointDue() then tells when `pages` pages wait in the write-ahead log.
  void UseManualCheckpoints(int pages);
  // Commits the batches in order as one transaction. `durable` also waits for the disk to sync;
  // otherwise the commit survives the game being killed, and the next sync makes it power-safe.
  bool Commit(const std::vector<Batch>& batches, bool durable);
  // Syncs to the disk what earlier commits left unsynced.
  bool MakeDurable();
  // Copies the write-ahead log into the database file without waiting for or blocking anyone.
  bool Checkpoint();
  // Whether the pages given to UseManualCheckpoints have piled up in the log.
  bool CheckpointDue() const;
  // Whether the log holds pages not yet copied into the database file.
  bool HasUncheckpointedPages() const { return walPages_ > checkpointedPages_; }
  // Checkpoints run so far.
  std::uint64_t Checkpoints() const { return checkpoints_; }
  // Why the last Commit or MakeDurable failed.
  const std::string& LastError() const { return lastError_; }
  // How that failure happened.
  SqliteFailure LastFailure() const { return lastFailure_; }
  // The connection, for reading the whole database (backups).
  sqlite3* Handle() const { return db_.get(); }
  // Closes the connection; SQLite checkpoints and removes the log as the last connection closes.
  void Close();

 private:
  static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);
  bool Prepare();
  bool SetFullSync(bool full);
  int Apply(const std::string& key, const std::optional<Value>& value);
  bool Fail(const char* what);

  Connection db_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  Statement upsert_;
  Statement erase_;
  std::string lastError_;
  SqliteFailure lastFailure_;
  int manualCheckpointPages_ = 0;
  int walPages_ = 0;
  int checkpointedPages_ = 0;
  bool fullSync_ = false;
  bool unsynced_ = false;
  std::uint64_t checkpoints_ = 0;
};

// Folds consecutive batches into one: committing it commits those whole frames together.
Batch MergeBatches(std::vector<Batch> batches);

// Writes a backup of `kind` dated `unixSeconds` from `db` beside `storeFile` (a daily one unless that
// day's exists), checks it before it is kept, and keeps the newest `kept` of its kind. A failure is
// logged: the game plays on.
void WriteBackupOfKind(sqlite3* db, const std::filesystem::path& storeFile, BackupKind kind,
                       std::int64_t unixSeconds, std::size_t kept);

// When the writer checkpoints and retries.
struct WriterOptions {
  // Log pages after which a checkpoint runs.
  int checkpointPages = 1000;
  // Time without commits after which the rest of the log is checkpointed.
  std::chrono::milliseconds idleCheckpointDelay{2000};
  // Wait before retrying a failed commit; doubles on every failure.
  std::chrono::milliseconds firstRetryDelay{50};
  // Longest wait between retries.
  std::chrono::milliseconds maxRetryDelay{5000};
  // Backups of each kind kept beside the store file.
  std::size_t keptBackups = 3;
  // Make a session backup of the store as opened, once batches up to this sequence (those that
  // write what was salvaged or restored into a new file) are committed and before any later one.
  std::optional<std::uint64_t> sessionBackupAfter;
  // Now, in seconds since 1970 UTC, for the session backup's name.
  std::int64_t openedAt = 0;
};

// Commits handed-over batches on its own thread, in hand-over order, each in one transaction; when
// it falls behind it commits the waiting batches together, still whole. Checkpoints and backups run
// here too, so the thread handing batches over never waits for the disk.
class Writer final : public BatchWriter {
 public:
  // Takes over an open connection of `storeFile` and starts the thread; failures to save are reported
  // to `problems`, which must outlive the writer.
  Writer(Connection db, WriterOptions options, std::filesystem::path storeFile, SaveProblems* problems);
  // Commits what was handed over (one last attempt), closes the file and joins the thread.
  ~Writer() override;
  // Not copyable: it owns a thread.
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Queues a batch; its sequence must follow the previous one. Never waits for the disk.
  void Submit(Batch batch) override;
  // Waits until every submitted batch is committed and synced; says why not if the attempt failed.
  FlushResult WaitUntilDurable() override;
  // Asks for a backup of `kind` dated `unixSeconds`, made after the batches submitted so far are
  // committed (a daily one unless that day's exists). Never waits for the disk.
  void RequestBackup(BackupKind kind, std::int64_t unixSeconds) override;

  // Sequence of the last committed batch; every batch before it is committed too.
  std::uint64_t Committed() const override { return committed_.load(std::memory_order_acquire); }
  // Transactions committed (fewer than batches when batches were committed together).
  std::uint64_t Transactions() const override { return transactions_.load(std::memory_order_relaxed); }
  // Checkpoints run so far.
  std::uint64_t Checkpoints() const override { return checkpoints_.load(std::memory_order_relaxed); }
  // Commit attempts that failed (each is retried).
  std::uint64_t FailedCommits() const override { return failedCommits_.load(std::memory_order_relaxed); }

 private:
  void Run();

  Committer committer_;
  const WriterOptions options_;
  const std::filesystem::path storeFile_;
  SaveProblems* const problems_;

  std::mutex mutex_;
  std::condition_variable workCv_;
  std::condition_variable doneCv_;
  std::vector<Batch> queue_;
  std::uint64_t submitted_ = 0;
  std::uint64_t durable_ = 0;
  std::uint64_t flushRequested_ = 0;
  std::uint64_t flushServed_ = 0;
  bool stopping_ = false;
  // When each kind of backup is wanted (by the date it is given).
  std::map<BackupKind, std::int64_t> backupWanted_;
  // The session backup still to make: the sequence it waits for.
  std::optional<std::uint64_t> sessionBackupAfter_;
  std::string failure_;

  std::atomic<std::uint64_t> committed_{0};
  std::atomic<std::uint64_t> transactions_{0};
  std::atomic<std::uint64_t> checkpoints_{0};
  std::atomic<std::uint64_t> failedCommits_{0};

  // Last: starts once everything above exists.
  std::thread thread_;
};

}  // namespace store::sqlite
