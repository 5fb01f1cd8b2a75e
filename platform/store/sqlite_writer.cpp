/*
 * Saves batches of key changes to an SQLite store from a background thread. Callers only touch the
 * queue, counters and wanted backups under mutex_ and signal workCv_. Run takes that state, drops
 * the lock while the Committer commits and checkpoints, then relocks to publish the outcome and
 * signals doneCv_. A failed commit returns to the front of the queue as one merged batch, so
 * hand-over order survives retries. The Committer has no lock of its own: once the constructor has
 * set it up, only the writer thread uses it.
 */
#include "platform/store/sqlite_writer.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/store/sqlite_backup.h"
#include "platform/store/sqlite_layout.h"

namespace store::sqlite {

// Later batches win. {a=1, b=2} as sequence 4 and {b=deleted, c=3} as sequence 5 give {a=1,
// b=deleted, c=3} as sequence 5. The list must not be empty, because its first batch is taken
// unconditionally.
Batch MergeBatches(std::vector<Batch> batches) {
  Batch merged = std::move(batches.front());
  for (std::size_t i = 1; i < batches.size(); ++i) {
    Changes& later = batches[i].changes;
    while (!later.empty()) {
      // Moves the map node itself, so no key is copied. When the key is already there, insert
      // hands the node back and only its value moves over the older one.
      auto result = merged.changes.insert(later.extract(later.begin()));
      if (!result.inserted) result.position->second = std::move(result.node.mapped());
    }
    merged.sequence = batches[i].sequence;
  }
  return merged;
}

void WriteBackupOfKind(sqlite3* db, const std::filesystem::path& storeFile, BackupKind kind,
                       std::int64_t unixSeconds, std::size_t kept) {
  const std::filesystem::path target = kind == BackupKind::kDaily
                                           ? DailyBackupPath(storeFile, unixSeconds)
                                           : RollingBackupPath(storeFile, kind, unixSeconds);
  std::error_code ec;
  // With an error code, exists() returns false instead of throwing, so a failed lookup still leads
  // to a backup attempt.
  if (kind == BackupKind::kDaily && std::filesystem::exists(target, ec)) return;
  std::string error;
  int code = SQLITE_OK;
  if (!WriteBackup(db, target, &error, &code)) {
    spdlog::warn("store: could not write the {} backup {} ({})", BackupKindName(kind), target.string(),
                 error);
    return;
  }
  // Trusted only once it reads back as a store: a bad copy never pushes a good one out.
  if (std::string why; !CheckBackup(target, &why)) {
    spdlog::error("store: the {} backup {} does not pass the checks ({}); removed it", BackupKindName(kind),
                  target.string(), why);
    std::filesystem::remove(target, ec);
    return;
  }
  spdlog::info("store: wrote the {} backup {}", BackupKindName(kind), target.string());
  PruneBackups(storeFile, kind, kept);
}

Committer::Committer(Connection db) : db_(std::move(db)) {}

void Committer::UseManualCheckpoints(int pages) {
  // At least 1, because CheckpointDue reads 0 as manual checkpoints being off.
  manualCheckpointPages_ = std::max(pages, 1);
  // This must come before the hook is installed: SQLite implements automatic checkpoints with the
  // same single hook, so calling it afterwards would remove ours.
  sqlite3_wal_autocheckpoint(db_.get(), 0);
  sqlite3_wal_hook(db_.get(), &Committer::OnWalCommit, this);
}

// SQLite calls this after each commit to the log, with the pages the log now holds. If 1000 were
// copied and a commit reports 12, the copied count drops to 0 and 12 pages wait. An error returned
// here would surface from the commit's step although the data is already committed.
int Committer::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
  auto* committer = static_cast<Committer*>(self);
  // Fewer pages than already copied: the log restarted from its beginning.
  if (pages < committer->checkpointedPages_) committer->checkpointedPages_ = 0;
  committer->walPages_ = pages;
  return SQLITE_OK;
}

bool Committer::Prepare() {
  // erase_ is the last entry of the table below, so once it exists all the others do. After a
  // failure the next call keeps what was prepared and resumes at the first gap.
  if (erase_) return true;
  struct Wanted {
    Statement* statement;
    const char* sql;
  };
  const Wanted wanted[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_, "INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, ?2, ?3)"},
      {&erase_, "DELETE FROM entries WHERE key = ?1"},
  };
  for (const Wanted& w : wanted) {
    if (*w.statement) continue;
    int rc = SQLITE_OK;
    *w.statement = Statement::Prepare(db_.get(), w.sql, true, &rc);
    if (!*w.statement) return Fail("preparing a statement");
  }
  return true;
}

// Must run outside a transaction, where SQLite refuses to change this setting; Commit therefore
// calls it before BEGIN. fullSync_ changes only on success, so a failed switch is tried again by
// the next commit that needs it.
bool Committer::SetFullSync(bool full) {
  if (full == fullSync_) return true;
  std::string error;
  if (db_.Exec(full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL", &error) != SQLITE_OK) {
    lastError_ = "setting the sync mode: " + error;
    lastFailure_ = FailureOf(db_.get());
    return false;
  }
  fullSync_ = full;
  return true;
}

// Returns the code of the step, SQLITE_DONE on success. The strings are bound without a copy, so
// key and value must stay unchanged until the bindings are cleared at the end.
int Committer::Apply(const std::string& key, const std::optional<Value>& value) {
  sqlite3_stmt* statement = value ? upsert_.get() : erase_.get();
  sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (value) {
    // The cases are positions in the Value variant and must follow its order. A type appended
    // there would land in the default case, where std::get throws.
    switch (value->index()) {
      case 0:
        sqlite3_bind_text(statement, 2, kIntTag, -1, SQLITE_STATIC);
        sqlite3_bind_int(statement, 3, std::get<std::int32_t>(*value));
        break;
      case 1: {
        sqlite3_bind_text(statement, 2, kFloatTag, -1, SQLITE_STATIC);
        const float f = std::get<float>(*value);
        // SQLite cannot store a NaN and keeps NULL instead; the type column still says it was a
        // float.
        if (std::isnan(f)) {
          sqlite3_bind_null(statement, 3);
        } else {
          sqlite3_bind_double(statement, 3, static_cast<double>(f));
        }
        break;
      }
      default: {
        sqlite3_bind_text(statement, 2, kStringTag, -1, SQLITE_STATIC);
        const std::string& s = std::get<std::string>(*value);
        sqlite3_bind_text64(statement, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
        break;
      }
    }
  }
  const int rc = sqlite3_step(statement);
  // The reset lets the shared statement run again for the next entry, and clearing drops the
  // pointers into the caller's strings. The step's result is already held in rc.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc;
}

bool Committer::Fail(const char* what) {
  // Read the message before the rollback replaces it.
  lastError_ = std::string(what) + ": " + sqlite3_errmsg(db_.get());
  lastFailure_ = FailureOf(db_.get());
  // Autocommit is off only inside an open transaction. SQLite ends the transaction itself after
  // some errors, such as a full disk, and a second ROLLBACK would then fail. rollback_ is still
  // empty if preparing the statements failed early.
  if (rollback_ && !sqlite3_get_autocommit(db_.get())) {
    sqlite3_step(rollback_.get());
    sqlite3_reset(rollback_.get());
  }
  return false;
}

bool Committer::Commit(const std::vector<Batch>& batches, bool durable) {
  if (!Prepare() || !SetFullSync(durable)) return false;
  // IMMEDIATE takes the write lock here, so a competing writer shows up before any entry is
  // written.
  const int began = sqlite3_step(begin_.get());
  sqlite3_reset(begin_.get());
  if (began != SQLITE_DONE) return Fail("starting a transaction");
  for (const Batch& batch : batches) {
    for (const auto& [key, value] : batch.changes) {
      if (Apply(key, value) != SQLITE_DONE) return Fail("writing an entry");
    }
  }
  const int committed = sqlite3_step(commit_.get());
  sqlite3_reset(commit_.get());
  if (committed != SQLITE_DONE) return Fail("committing");
  // Syncing the log for a durable commit covers the earlier commits in it too, so nothing older
  // stays unsynced.
  unsynced_ = !durable;
  return true;
}

// Serves a flush or a close that finds no batch to commit, when there is no transaction to carry
// the sync.
bool Committer::MakeDurable() {
  if (!unsynced_) return true;
  // A checkpoint syncs the log before copying it and the database file after.
  if (!Checkpoint()) {
    lastError_ = std::string("syncing: ") + sqlite3_errmsg(db_.get());
    lastFailure_ = FailureOf(db_.get());
    return false;
  }
  return true;
}

// Passive mode copies what it can without waiting for readers, so a partial copy still counts as
// success.
bool Committer::Checkpoint() {
  int logPages = 0;
  int copiedPages = 0;
  const int rc =
      sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copiedPages);
  if (rc != SQLITE_OK) {
    spdlog::warn("store: checkpoint failed: {}", sqlite3_errmsg(db_.get()));
    return false;
  }
  ++checkpoints_;
  if (copiedPages >= logPages) {
    // Everything is in the database file, synced; the next commit restarts the log.
    walPages_ = 0;
    checkpointedPages_ = 0;
    unsynced_ = false;
  } else {
    walPages_ = logPages;
    checkpointedPages_ = copiedPages;
  }
  return true;
}

// Counts only pages not yet copied: with a threshold of 1000, a log of 1500 pages of which 600 are
// copied leaves 900, so nothing is due.
bool Committer::CheckpointDue() const {
  return manualCheckpointPages_ > 0 && walPages_ - checkpointedPages_ >= manualCheckpointPages_;
}

// Statements go first, because SQLite does not fully close a connection while statements prepared
// on it remain.
void Committer::Close() {
  begin_.Finalize();
  commit_.Finalize();
  rollback_.Finalize();
  upsert_.Finalize();
  erase_.Finalize();
  db_.Close();
}

Writer::Writer(Connection db, WriterOptions options, std::filesystem::path storeFile, SaveProblems* problems)
    : committer_(std::move(db)),
      options_(options),
      storeFile_(std::move(storeFile)),
      problems_(problems),
      sessionBackupAfter_(options_.sessionBackupAfter) {
  committer_.UseManualCheckpoints(options_.checkpointPages);
  thread_ = std::thread([this] { Run(); });
}

Writer::~Writer() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so the thread cannot miss it between checking its conditions and
    // starting to wait.
    stopping_ = true;
  }
  workCv_.notify_one();
  thread_.join();
}

void Writer::Submit(Batch batch) {
  {
    std::lock_guard lock(mutex_);
    submitted_ = batch.sequence;
    queue_.push_back(std::move(batch));
  }
  workCv_.notify_one();
}

// The wait ends on a ticket rather than on durable_, so a failed attempt releases the caller too.
// With 7 submitted, 5 durable and ticket 2 served, the caller draws ticket 3; once that is served,
// durable_ is 7 on success and still below 7 on failure.
FlushResult Writer::WaitUntilDurable() {
  std::unique_lock lock(mutex_);
  const std::uint64_t target = submitted_;
  if (durable_ >= target) return {true, {}};
  const std::uint64_t ticket = ++flushRequested_;
  workCv_.notify_one();
  doneCv_.wait(lock, [&] { return flushServed_ >= ticket; });
  if (durable_ >= target) return {true, {}};
  return {false, failure_.empty() ? std::string("the save file cannot be written") : failure_};
}

void Writer::RequestBackup(BackupKind kind, std::int64_t unixSeconds) {
  {
    std::lock_guard lock(mutex_);
    // One slot per kind: a second request before the first is picked up replaces its date and
    // yields a single backup.
    backupWanted_[kind] = unixSeconds;
  }
  workCv_.notify_one();
}

void Writer::Run() {
  using Clock = std::chrono::steady_clock;
  bool failing = false;
  auto retryDelay = options_.firstRetryDelay;
  Clock::time_point retryAt;

  std::unique_lock lock(mutex_);
  for (;;) {
    // The store as it was opened, before the first of the game's own frames reaches the file.
    if (sessionBackupAfter_ && committed_.load(std::memory_order_relaxed) >= *sessionBackupAfter_) {
      // Cleared before the attempt, so a session backup that fails is logged and not repeated.
      sessionBackupAfter_.reset();
      lock.unlock();
      WriteBackupOfKind(committer_.Handle(), storeFile_, BackupKind::kSession, options_.openedAt,
                        options_.keptBackups);
      lock.lock();
      continue;
    }
    const bool flushWanted = flushRequested_ > flushServed_;
    // After a failure the queue rests until retryAt, but a flush or closing gets past the check
    // below and tries at once.
    const bool commitDue = !queue_.empty() && (!failing || Clock::now() >= retryAt);
    const bool backupDue = !backupWanted_.empty() && !failing;
    if (!stopping_ && !flushWanted && !commitDue && !backupDue) {
      if (!queue_.empty()) {
        // A non-empty queue gets here only while failing, so retryAt has been set.
        workCv_.wait_until(lock, retryAt);
      } else if (committer_.HasUncheckpointedPages()) {
        // Quiet for a while: copy the rest of the log into the file, so it is not left for the next open.
        if (workCv_.wait_for(lock, options_.idleCheckpointDelay) == std::cv_status::timeout &&
            queue_.empty() && !stopping_ && flushRequested_ == flushServed_ && backupWanted_.empty()) {
          lock.unlock();
          committer_.Checkpoint();
          lock.lock();
          checkpoints_.store(committer_.Checkpoints(), std::memory_order_relaxed);
        }
      } else {
        workCv_.wait(lock);
      }
      continue;
    }

    std::vector<Batch> batches;
    bool heldBack = false;
    if (sessionBackupAfter_ && !stopping_) {
      // Only what the session backup must hold; the frames after it wait for it.
      const auto later = std::find_if(queue_.begin(), queue_.end(),
                                      [&](const Batch& b) { return b.sequence > *sessionBackupAfter_; });
      // With a backup due after sequence 2 and batches 1 to 3 queued, this pass commits 1 and 2,
      // the next makes the backup, and 3 follows. Closing takes the whole queue instead.
      heldBack = later != queue_.end();
      batches.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(later));
      queue_.erase(queue_.begin(), later);
    } else {
      batches = std::move(queue_);
      queue_.clear();
    }
    // A flush waits for the frames held back too.
    const std::uint64_t ticket = heldBack ? flushServed_ : flushRequested_;
    const bool stopping = stopping_;
    const bool durable = flushWanted || stopping;
    // A backup waits while saving fails: it would fail too, and copy a store behind memory.
    std::map<BackupKind, std::int64_t> backups;
    if (!failing && !stopping) backups.swap(backupWanted_);
    lock.unlock();

    bool ok = true;
    if (!batches.empty()) {
      ok = committer_.Commit(batches, durable);
    } else if (durable) {
      ok = committer_.MakeDurable();
    }
    // A failed checkpoint does not fail the save: the pages stay in the log and still count as
    // waiting.
    if (ok && committer_.CheckpointDue()) committer_.Checkpoint();
    checkpoints_.store(committer_.Checkpoints(), std::memory_order_relaxed);

    const std::size_t frames = batches.size();
    std::optional<Batch> unsaved;
    if (ok) {
      if (frames > 0) {
        committed_.store(batches.back().sequence, std::memory_order_release);
        transactions_.fetch_add(1, std::memory_order_relaxed);
      }
      batches.clear();  // free the entries here, not under the lock the frame thread takes
    } else if (frames > 0) {
      failedCommits_.fetch_add(1, std::memory_order_relaxed);
      // One batch in front of newer ones: memory stays bounded by the keys written.
      unsaved = MergeBatches(std::move(batches));
    }

    std::string failure;
    if (!ok) {
      const std::string problem = PlainSaveProblem(committer_.LastFailure(), storeFile_.parent_path());
      failure = problem + " (" + committer_.LastError() + ")";
      problems_->Report(problem);
    }

    lock.lock();
    if (!ok) {
      failure_ = failure;
      // try_emplace keeps a newer request for the same kind that arrived during the attempt.
      for (const auto& [kind, at] : backups) backupWanted_.try_emplace(kind, at);
      // A store that cannot write what it opened with has nothing sound to copy.
      sessionBackupAfter_.reset();
    } else if (frames > 0 || durable) {
      // A pass that only made backups proves nothing about saving, so it leaves the message alone.
      failure_.clear();
    }
    if (unsaved) {
      // Goes ahead of batches submitted during the attempt, which keeps sequences rising.
      queue_.insert(queue_.begin(), std::move(*unsaved));
    } else if (queue_.empty()) {
      queue_.swap(batches);  // the next hand-overs reuse its memory
    }
    if (ok && durable) durable_ = committed_.load(std::memory_order_relaxed);
    // Served even on failure, so the waiting caller wakes and reports it.
    if (ticket > flushServed_) flushServed_ = ticket;
    const bool lostAtClose = stopping && !queue_.empty();
    lock.unlock();
    doneCv_.notify_all();

    // Logging may touch the disk: never under the lock.
    if (ok && frames > 0) {
      if (failing) spdlog::info("store: saving works again");
      failing = false;
      retryDelay = options_.firstRetryDelay;
    } else if (unsaved) {
      spdlog::error("store: could not save {} frame(s) ({}); keeping them in memory, retrying in {} ms",
                    frames, committer_.LastError(), retryDelay.count());
      failing = true;
      retryAt = Clock::now() + retryDelay;
      // With the default options the waits run 50, 100, 200, 400, 800, 1600, 3200 and then 5000
      // ms.
      retryDelay = std::min(retryDelay * 2, options_.maxRetryDelay);
    } else if (!ok) {
      // This does not start a retry period: the data is already committed, and the next flush
      // syncs again.
      spdlog::error("store: could not sync the store file ({})", committer_.LastError());
    }
    // Comes after the commit, so the copy includes this pass's batches, and after the wake-up, so
    // a flush does not wait for it.
    if (ok)
      for (const auto& [kind, at] : backups)
        WriteBackupOfKind(committer_.Handle(), storeFile_, kind, at, options_.keptBackups);
    if (stopping) {
      if (lostAtClose) spdlog::error("store: closing with unsaved changes; they are lost");
      break;
    }
    lock.lock();
  }
  committer_.Close();
}

}  // namespace store::sqlite
