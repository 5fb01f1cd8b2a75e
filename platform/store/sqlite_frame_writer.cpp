/*
 * Saves each batch on the calling thread, inside the call that hands it over. The batch goes into
 * waiting_, from where CommitWaiting passes it to the committer; success clears the failure state,
 * refusal puts the batch back and sets the time of the next try. Submit and Idle respect that
 * time, while WaitUntilDurable and the destructor try at once. Backups are written only while
 * nothing waits.
 */
#include "platform/store/sqlite_frame_writer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace store::sqlite {

FrameWriter::FrameWriter(Connection db, WriterOptions options, std::filesystem::path storeFile,
                         SaveProblems* problems, std::function<void()> persisted,
                         std::function<Clock::time_point()> now)
    : committer_(std::move(db)),
      options_(options),
      storeFile_(std::move(storeFile)),
      problems_(problems),
      persisted_(std::move(persisted)),
      now_(std::move(now)),
      sessionBackupAfter_(options.sessionBackupAfter),
      retryDelay_(options.firstRetryDelay) {
  committer_.UseManualCheckpoints(options_.checkpointPages);
  // committed_ is still 0 here, so a threshold of 0 backs up the store before any batch reaches
  // it.
  SessionBackupIfDue();
}

FrameWriter::~FrameWriter() {
  if (waiting_ && !CommitWaiting(true)) spdlog::error("store: closing with unsaved changes; they are lost");
  // Closing can still fold the log into the file, so Persisted must run after it.
  committer_.Close();
  Persisted();
}

void FrameWriter::Submit(Batch batch) {
  // Runs before the new batch is taken: with a threshold of 3, the backup holds batches up to 3
  // but not the one arriving now.
  SessionBackupIfDue();
  if (waiting_) {
    std::vector<Batch> both;
    both.push_back(std::move(*waiting_));
    both.push_back(std::move(batch));
    waiting_ = MergeBatches(std::move(both));
  } else {
    waiting_ = std::move(batch);
  }
  if (failing_ && Now() < retryAt_) return;
  if (CommitWaiting(false)) BackUpIfWanted();
}

FlushResult FrameWriter::WaitUntilDurable() {
  bool ok = waiting_ ? CommitWaiting(true) : true;
  // Needed even when nothing waited, because Submit and Idle commit with durable false.
  if (ok && !committer_.MakeDurable()) {
    ok = false;
    failure_ = PlainSaveProblem(committer_.LastFailure(), storeFile_.parent_path()) + " (" +
               committer_.LastError() + ")";
    spdlog::error("store: could not sync the store file ({})", committer_.LastError());
  }
  if (!ok) return {false, failure_.empty() ? std::string("the save file cannot be written") : failure_};
  BackUpIfWanted();
  Persisted();
  return {true, {}};
}

void FrameWriter::RequestBackup(BackupKind kind, std::int64_t unixSeconds) {
  // A second request of the same kind before the write replaces the time, giving one backup.
  backupWanted_[kind] = unixSeconds;
  if (!waiting_) BackUpIfWanted();
}

void FrameWriter::Idle() {
  const Clock::time_point now = Now();
  if (waiting_) {
    if (failing_ && now >= retryAt_ && CommitWaiting(false)) BackUpIfWanted();
    return;
  }
  if (committer_.HasUncheckpointedPages() && now - lastCommit_ >= options_.idleCheckpointDelay) {
    if (committer_.Checkpoint()) Persisted();
  }
}

// waiting_ must hold a batch, as it is dereferenced unchecked; Commit must leave the batch intact,
// since a refusal moves it back.
bool FrameWriter::CommitWaiting(bool durable) {
  std::vector<Batch> batches;
  batches.push_back(std::move(*waiting_));
  waiting_.reset();
  const bool ok = committer_.Commit(batches, durable);
  if (ok) {
    committed_ = batches.back().sequence;
    ++transactions_;
    lastCommit_ = Now();
    if (committer_.CheckpointDue()) committer_.Checkpoint();
    if (failing_) spdlog::info("store: saving works again");
    failing_ = false;
    failure_.clear();
    retryDelay_ = options_.firstRetryDelay;
    Persisted();
    return true;
  }
  waiting_ = std::move(batches.front());
  ++failedCommits_;
  const std::string problem = PlainSaveProblem(committer_.LastFailure(), storeFile_.parent_path());
  failure_ = problem + " (" + committer_.LastError() + ")";
  problems_->Report(problem);
  spdlog::error("store: could not save ({}); keeping the changes in memory, retrying in {} ms",
                committer_.LastError(), retryDelay_.count());
  failing_ = true;
  retryAt_ = Now() + retryDelay_;
  // Doubled only after retryAt_ is set: a first delay of 100 ms capped at 500 gives waits of 100,
  // 200, 400, 500.
  retryDelay_ = std::min(retryDelay_ * 2, options_.maxRetryDelay);
  return false;
}

void FrameWriter::BackUpIfWanted() {
  // A backup waits while saving fails: it would copy a store behind memory.
  if (backupWanted_.empty() || failing_ || waiting_) return;
  // Emptying the map first means each request is tried once, whatever the write's outcome.
  for (const auto& [kind, at] : std::exchange(backupWanted_, {}))
    WriteBackupOfKind(committer_.Handle(), storeFile_, kind, at, options_.keptBackups);
  Persisted();
}

void FrameWriter::SessionBackupIfDue() {
  if (!sessionBackupAfter_ || waiting_ || committed_ < *sessionBackupAfter_) return;
  // Cleared before writing, so a writer makes at most one session backup.
  sessionBackupAfter_.reset();
  WriteBackupOfKind(committer_.Handle(), storeFile_, BackupKind::kSession, options_.openedAt,
                    options_.keptBackups);
  Persisted();
}

void FrameWriter::Persisted() {
  if (persisted_) persisted_();
}

}  // namespace store::sqlite
