/*
 * Keeps the store's changes flowing from memory to its file. Changes gather by key in a pending
 * map, which is handed to a writer as one numbered batch at the end of a frame or on a flush; a
 * flush also waits until the writer reports everything durable. Daily and hourly backups are
 * requested only at the end of a frame, after that frame's batch. When the file could not be
 * opened for writing there is no writer, and changes live in memory alone.
 */
#include "platform/store/sqlite_store.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/store/sqlite_backup.h"
#include "platform/store/sqlite_frame_writer.h"
#include "platform/store/sqlite_store_file.h"
#include "platform/store/sqlite_writer.h"

namespace store {

SqliteStore::SqliteStore(const std::filesystem::path& folder, SqliteStoreOptions options)
    : clock_(std::move(options.unixSeconds)),
      filePath_(folder / kSqliteStoreFileName),
      hourlySeconds_(std::max<std::int64_t>(options.hourlyBackupSeconds, 1)),
      longestFrameGap_(std::max<std::int64_t>(options.longestFrameGap, 1)) {
  const std::int64_t openedAt = Now();
  sqlite::OpenedFile opened = sqlite::OpenStoreFile(filePath_, openedAt, options.lockedFileWait);
  setAsidePath_ = std::move(opened.setAside);
  memoryOnlyReason_ = opened.saveProblem.empty() ? "the save file cannot be written" : opened.saveProblem;
  if (!opened.saveProblem.empty()) problems_.Report(opened.saveProblem);
  // Has to come before the checks of Entries() below, which decide on the session backup and fill
  // the first batch.
  Preload(std::move(opened.entries));
  if (opened.db) {
    sqlite::WriterOptions writerOptions;
    writerOptions.checkpointPages = options.checkpointPages;
    writerOptions.idleCheckpointDelay = options.idleCheckpointDelay;
    writerOptions.keptBackups = static_cast<std::size_t>(std::max(options.keptBackups, 1));
    // The store as this session starts, once what was salvaged or restored is in the new file
    // (the first batch below). An empty store is not worth one: it would push a real one out.
    if (!Entries().empty()) writerOptions.sessionBackupAfter = opened.entriesToWrite ? 1 : 0;
    writerOptions.openedAt = openedAt;
    if (options.writerThread) {
      writer_ = std::make_unique<sqlite::Writer>(std::move(opened.db), writerOptions, filePath_, &problems_);
    } else {
      writer_ = std::make_unique<sqlite::FrameWriter>(std::move(opened.db), writerOptions, filePath_,
                                                      &problems_, std::move(options.persisted));
    }
    if (opened.entriesToWrite) {
      // What was salvaged or restored goes into the new file before the game starts.
      for (const auto& [key, value] : Entries()) pending_.insert_or_assign(key, value);
      // Hands over batch 1, the number sessionBackupAfter was set to above.
      Flush();
    }
  }
}

SqliteStore::~SqliteStore() { Flush(); }

std::int64_t SqliteStore::Now() const {
  if (clock_) return clock_();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void SqliteStore::OnChanged(const std::string& key, const Value* value) {
  if (!writer_) return;
  // A null value is stored as an empty optional, not skipped, so it replaces a value set earlier
  // in the same frame.
  pending_.insert_or_assign(key, value ? std::optional<Value>(*value) : std::nullopt);
}

void SqliteStore::EndFrame() {
  HandOver();
  if (!writer_) return;
  const std::int64_t now = Now();
  RequestDailyBackup(now);
  RequestHourlyBackup(now);
}

void SqliteStore::HandOver() {
  if (pending_.empty()) {
    if (writer_) writer_->Idle();
    return;
  }
  // The writer exists whenever something is pending, because OnChanged records nothing without
  // one.
  Batch batch{++handedOver_, std::move(pending_)};
  // A moved-from map has unspecified contents, so it is emptied explicitly before the next frame.
  pending_.clear();
  writer_->Submit(std::move(batch));
}

void SqliteStore::RequestDailyBackup(std::int64_t now) {
  // An empty store is not worth a backup: it would push a real one out.
  if (Entries().empty()) return;
  const std::int64_t day = sqlite::UtcDay(now);
  // Compares for difference, so a clock set back to an earlier day also requests a backup.
  if (day == backupDay_) return;
  backupDay_ = day;
  writer_->RequestBackup(sqlite::BackupKind::kDaily, now);
}

void SqliteStore::RequestHourlyBackup(std::int64_t now) {
  if (lastFrameAt_) {
    const std::int64_t gap = now - *lastFrameAt_;
    // With a limit of 60, frames at 100, 116 and 500 add 16 and then nothing, since 384 is too
    // long; counting resumes from 500.
    if (gap > 0 && gap <= longestFrameGap_) playedSinceHourly_ += gap;
  }
  lastFrameAt_ = now;
  if (playedSinceHourly_ < hourlySeconds_ || Entries().empty()) return;
  // Any excess is dropped: 3590 plus a gap of 20 passes 3600 and restarts at 0, not 10. While the
  // store is empty the count is kept instead.
  playedSinceHourly_ = 0;
  writer_->RequestBackup(sqlite::BackupKind::kHourly, now);
}

FlushResult SqliteStore::Flush() {
  // No backup request here: the destructor flushes too, when the caller's clock may be gone.
  HandOver();
  if (!writer_) return {false, memoryOnlyReason_};
  FlushResult result = writer_->WaitUntilDurable();
  if (!result.durable) {
    spdlog::error(
        "store: could not save everything to {} ({}); the changes stay in memory and saving is retried",
        filePath_.string(), result.error);
  }
  return result;
}

std::string SqliteStore::TakeSaveProblem() { return problems_.Take(); }

SqliteStoreStats SqliteStore::Stats() const {
  SqliteStoreStats stats;
  stats.handedOver = handedOver_;
  if (writer_) {
    stats.committed = writer_->Committed();
    stats.transactions = writer_->Transactions();
    stats.checkpoints = writer_->Checkpoints();
    stats.failedCommits = writer_->FailedCommits();
  }
  return stats;
}

}  // namespace store
