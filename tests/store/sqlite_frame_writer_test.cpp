// The store without a writer thread (as in the browser): the frame thread commits each frame's batch
// as it hands it over, and tells the page after every commit so it can copy the files to storage.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/sqlite_store.h"
#include "tests/store/store_test_support.h"

namespace store {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::LogCapture;
using testing::RawDb;
using testing::TempFolder;
using Rows = std::vector<std::vector<std::string>>;

// Setup shared by the tests here. The hour-long idle delay keeps a quiet frame from checkpointing
// while a test runs, so a test that wants that must shorten it. The callback keeps the pointer, so
// the counter has to outlive the store; each test declares it first.
SqliteStoreOptions FrameThreadOptions(int* persisted) {
  SqliteStoreOptions options;
  options.writerThread = false;
  options.idleCheckpointDelay = std::chrono::hours(1);
  options.persisted = [persisted] { ++*persisted; };
  return options;
}

TEST(SqliteFrameWriter, EachChangedFrameIsOneTransactionOnDiskWhenEndFrameReturns) {
  TempFolder folder;
  int persisted = 0;
  {
    SqliteStore s(folder.path(), FrameThreadOptions(&persisted));
    ASSERT_TRUE(s.IsPersistent());
    for (int frame = 1; frame <= 5; ++frame) {
      s.SetInt("coins", frame);
      s.SetInt("coins", frame * 10);  // the last write of a key is what a frame commits
      s.SetString("frame", std::to_string(frame));
      const int before = persisted;
      s.EndFrame();
      // Equal counts mean no batch is still waiting when EndFrame returns.
      EXPECT_EQ(s.Stats().committed, s.Stats().handedOver) << "frame " << frame;
      EXPECT_GT(persisted, before) << "the page was not told about frame " << frame;
      // Another connection already sees the frame, whole.
      EXPECT_EQ(RawDb(s.FilePath()).Rows("SELECT value FROM entries ORDER BY key"),
                (Rows{{std::to_string(frame * 10)}, {std::to_string(frame)}}));
    }
    // Three Set calls per frame still make one transaction each frame: five, not fifteen.
    EXPECT_EQ(s.Stats().transactions, 5u);
    const int before = persisted;
    s.EndFrame();  // a frame without changes commits nothing and tells nobody
    EXPECT_EQ(persisted, before);
    EXPECT_EQ(s.Stats().handedOver, 5u);
  }
  EXPECT_EQ(SqliteStore(folder.path()).GetInt("coins"), 50);
}

TEST(SqliteFrameWriter, KeepsRefusedFramesTogetherAndRetriesThemOnLaterFrames) {
  LogCapture logs;
  TempFolder folder;
  int persisted = 0;
  {
    SqliteStore s(folder.path(), FrameThreadOptions(&persisted));
    s.SetInt("before", 1);
    s.EndFrame();

    RawDb other(s.FilePath());
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so the store's commits are refused until
    // the ROLLBACK below.
    other.Exec("BEGIN IMMEDIATE");
    s.SetInt("during", 1);
    s.EndFrame();
    s.SetInt("during", 2);
    s.SetInt("later", 3);
    s.EndFrame();
    // The one commit is the "before" frame. At least one failure is asked for, not two, because
    // the second frame may end before the retry delay is over.
    EXPECT_EQ(s.Stats().committed, 1u);
    EXPECT_GE(s.Stats().failedCommits, 1u);
    EXPECT_FALSE(s.Flush().durable) << "a flush under a held lock reported success";
    EXPECT_FALSE(s.TakeSaveProblem().empty());
    EXPECT_TRUE(logs.Has(spdlog::level::err, {"could not save"}));
    EXPECT_EQ(s.GetInt("during"), 2) << "the running game lost its value";

    other.Exec("ROLLBACK");
    // Nobody flushes: quiet frames retry once the delay is over, and the waiting frames commit together.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // With no writer thread a retry needs a call into the store, so the loop keeps ending frames.
    // The deadline turns a store that never recovers into a failed check instead of a hang.
    while (s.Stats().committed != s.Stats().handedOver && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(5ms);
      s.EndFrame();
    }
    EXPECT_EQ(s.Stats().committed, s.Stats().handedOver);
    EXPECT_TRUE(logs.Has(spdlog::level::info, {"saving works again"}));
  }
  SqliteStore s(folder.path());
  EXPECT_EQ(s.GetInt("before"), 1);
  // Both waiting frames set this key, 1 and then 2; the later one must win.
  EXPECT_EQ(s.GetInt("during"), 2);
  EXPECT_EQ(s.GetInt("later"), 3);
}

TEST(SqliteFrameWriter, AQuietFrameCheckpointsTheLogIntoTheFile) {
  TempFolder folder;
  TempFolder copyFolder;
  int persisted = 0;
  SqliteStoreOptions options = FrameThreadOptions(&persisted);
  // Far more pages than ten small rows can fill, so log size cannot set off the checkpoint; only
  // the zero idle delay can.
  options.checkpointPages = 100000;
  options.idleCheckpointDelay = 0ms;
  SqliteStore s(folder.path(), options);
  for (int i = 0; i < 10; ++i) s.SetInt("k" + std::to_string(i), i);
  s.EndFrame();
  EXPECT_EQ(s.Stats().checkpoints, 0u);
  const int before = persisted;
  s.EndFrame();
  EXPECT_EQ(s.Stats().checkpoints, 1u);
  EXPECT_GT(persisted, before) << "the checkpointed file was not handed to the page";
  // Only the main file is copied, without its log, so finding all ten rows in the copy proves the
  // checkpoint moved them there.
  fs::copy_file(s.FilePath(), copyFolder / "copy.sqlite3");
  EXPECT_EQ(RawDb(copyFolder / "copy.sqlite3").Rows("SELECT count(*) FROM entries"), (Rows{{"10"}}));
}

TEST(SqliteFrameWriter, WritesTheDailyBackupOnTheFrameThread) {
  TempFolder folder;
  int persisted = 0;
  SqliteStoreOptions options = FrameThreadOptions(&persisted);
  // 20454 whole days of 86400 seconds, so midnight UTC; the fixed clock makes the backup's file
  // name predictable.
  options.unixSeconds = [] { return std::int64_t{1767225600}; };  // 2026-01-01
  {
    SqliteStore s(folder.path(), options);
    s.SetInt("coins", 7);
    s.EndFrame();
    // Checked without waiting: the backup must exist by the time EndFrame returns.
    EXPECT_TRUE(fs::exists(folder / "purrmerge.sqlite3.backup-20260101"));
  }
  // The backup already holds the frame that set it off.
  EXPECT_EQ(RawDb(folder / "purrmerge.sqlite3.backup-20260101").Rows("SELECT value FROM entries"),
            (Rows{{"7"}}));
}

}  // namespace
}  // namespace store
