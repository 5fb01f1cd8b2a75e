#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/store/batch_writer.h"
#include "platform/store/save_problem.h"
#include "platform/store/sqlite_handle.h"
#include "platform/store/sqlite_writer.h"

namespace store::sqlite {

// The writer where there are no threads (the browser): each batch is committed on the frame thread as
// it is handed over, one transaction per frame. A batch the disk refuses is kept, merged with the
// frames after it, and retried with a growing delay at the next hand-over or quiet frame. After every
// commit that changed the files `persisted` runs, so the page can copy them to lasting storage.
class FrameWriter final : public BatchWriter {
 public:
  using Clock = std::chrono::steady_clock;

  // Takes over an open connection of `storeFile`; failures to save are reported to `problems`, which
  // must outlive the writer. `now` (unset: the steady clock) times retries and the quiet checkpoint.
  FrameWriter(Connection db, WriterOptions options, std::filesystem::path storeFile, SaveProblems* problems,
              std::function<void()> persisted, std::function<Clock::time_point()> now = {});
  // Commits what waits (one last attempt) and closes the file.
  ~FrameWriter() override;
  FrameWriter(const FrameWriter&) = delete;
  FrameWriter& operator=(const FrameWriter&) = delete;

  // Commits the batch now, unless earlier frames wait for a retry: then it joins them.
  void Submit(Batch batch) override;
  // Commits what waits at once (whatever the retry delay) and syncs.
  FlushResult WaitUntilDurable() override;
  // The backup is written after the next successful commit (or now, when nothing waits).
  void RequestBackup(BackupKind kind, std::int64_t unixSeconds) override;
  // Retries a refused batch when its delay is over; a quiet log is checkpointed into the file.
  void Idle() override;

  std::uint64_t Committed() const override { return committed_; }
  std::uint64_t Transactions() const override { return transactions_; }
  std::uint64_t Checkpoints() const override { return committer_.Checkpoints(); }
  std::uint64_t FailedCommits() const override { return failedCommits_; }

 private:
  Clock::time_point Now() const { return now_ ? now_() : Clock::now(); }
  // Commits the waiting batch; false (and the batch kept) when the disk refused.
  bool CommitWaiting(bool durable);
  void BackUpIfWanted();
  // The store as it was opened, once the batches before the game's own frames are committed.
  void SessionBackupIfDue();
  void Persisted();

  Committer committer_;
  const WriterOptions options_;
  const std::filesystem::path storeFile_;
  SaveProblems* const problems_;
  const std::function<void()> persisted_;
  const std::function<Clock::time_point()> now_;

  std::optional<Batch> waiting_;
  std::map<BackupKind, std::int64_t> backupWanted_;
  std::optional<std::uint64_t> sessionBackupAfter_;
  std::string failure_;
  bool failing_ = false;
  std::chrono::milliseconds retryDelay_;
  Clock::time_point retryAt_{};
  Clock::time_point lastCommit_{};
  std::uint64_t committed_ = 0;
  std::uint64_t transactions_ = 0;
  std::uint64_t failedCommits_ = 0;
};

}  // namespace store::sqlite
