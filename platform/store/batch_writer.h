#pragma once

#include <cstdint>

#include "platform/store/key_value_store.h"
#include "platform/store/sqlite_backup.h"
#include "platform/store/store_changes.h"

namespace store::sqlite {

// What the store hands its frames' batches to. Natively a thread commits them so the frame never
// waits for the disk; where there are no threads (the browser) the frame thread commits each batch
// itself. Either way every batch is one transaction, in hand-over order, and a failed one is kept
// and retried.
class BatchWriter {
 public:
  virtual ~BatchWriter() = default;

  // Queues a batch; its sequence must follow the previous one.
  virtual void Submit(Batch batch) = 0;
  // Waits until every submitted batch is committed and synced; says why not if the attempt failed.
  virtual FlushResult WaitUntilDurable() = 0;
  // Asks for a backup of `kind` dated `unixSeconds`, made after the batches submitted so far are
  // committed (a daily one unless that day's exists).
  virtual void RequestBackup(BackupKind kind, std::int64_t unixSeconds) = 0;
  // A frame ended without changes: a writer without a thread of its own retries and checkpoints here.
  virtual void Idle() {}

  // Sequence of the last committed batch; every batch before it is committed too.
  virtual std::uint64_t Committed() const = 0;
  // Transactions committed (fewer than batches when batches were committed together).
  virtual std::uint64_t Transactions() const = 0;
  // Checkpoints run so far.
  virtual std::uint64_t Checkpoints() const = 0;
  // Commit attempts that failed (each is retried).
  virtual std::uint64_t FailedCommits() const = 0;
};

}  // namespace store::sqlite
