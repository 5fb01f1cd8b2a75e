#include "platform/store/sqlite_store.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "platform/store/sqlite_store_file.h"
#include "platform/store/sqlite_writer.h"

namespace store {

SqliteStore::SqliteStore(const std::filesystem::path& folder, SqliteStoreOptions options)
    : filePath_(folder / kSqliteStoreFileName) {
  sqlite::OpenedFile opened = sqlite::OpenStoreFile(filePath_);
  setAsidePath_ = std::move(opened.setAside);
  Preload(std::move(opened.entries));
  if (opened.db) {
    sqlite::WriterOptions writerOptions;
    writerOptions.checkpointPages = options.checkpointPages;
    writerOptions.idleCheckpointDelay = options.idleCheckpointDelay;
    writer_ = std::make_unique<sqlite::Writer>(std::move(opened.db), writerOptions);
  }
}

SqliteStore::~SqliteStore() { Flush(); }

void SqliteStore::OnChanged(const std::string& key, const Value* value) {
  if (!writer_) return;
  pending_.insert_or_assign(key, value ? std::optional<Value>(*value) : std::nullopt);
}

void SqliteStore::EndFrame() {
  if (pending_.empty()) return;
  Batch batch{++handedOver_, std::move(pending_)};
  pending_.clear();
  writer_->Submit(std::move(batch));
}

void SqliteStore::Flush() {
  EndFrame();
  if (writer_ && !writer_->WaitUntilDurable()) {
    spdlog::error("store: could not save everything to {}; the changes stay in memory and saving is retried",
                  filePath_.string());
  }
}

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
