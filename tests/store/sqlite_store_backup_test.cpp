// The daily backups: one per UTC day of play, made by the writer thread with SQLite's online backup,
// the last three kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/sqlite_backup.h"
#include "platform/store/sqlite_store.h"
#include "tests/store/store_test_support.h"

namespace store {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::LogCapture;
using testing::RawDb;
using testing::TempFolder;

// 2026-03-14 23:59:30 UTC.
constexpr std::int64_t kLateOnTheFirstDay = 1773532770;
constexpr std::int64_t kDay = 86400;

fs::path Backup(const TempFolder& folder, const std::string& date) {
  return folder / (std::string(kSqliteStoreFileName) + ".backup-" + date);
}

std::vector<std::string> FilesIn(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const fs::path& file : fs::directory_iterator(folder.path()))
    names.push_back(file.filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

int BackupsWritten(const LogCapture& logs) {
  int n = 0;
  for (const auto& line : logs.Lines()) n += line.text.find("wrote the daily backup") != std::string::npos;
  return n;
}

TEST(SqliteStoreBackup, OneBackupPerDayOfPlayTheLastThreeKept) {
  LogCapture logs;
  TempFolder folder;
  // A partial copy left by a crash in the middle of a backup.
  testing::WriteBytes(Backup(folder, "20260301") += ".partial", "half a copy");
  std::int64_t now = kLateOnTheFirstDay;
  SqliteStoreOptions options;
  options.unixSeconds = [&] { return now; };
  SqliteStore s(folder.path(), options);

  s.EndFrame();
  s.Flush();
  EXPECT_EQ(BackupsWritten(logs), 0) << "an empty store is not worth a backup";

  const std::vector<std::string> dates = {"20260314", "20260315", "20260316", "20260317", "20260318"};
  for (std::size_t day = 0; day < dates.size(); ++day) {
    SCOPED_TRACE(dates[day]);
    // The first frame of the day is in that day's backup; the day's later frames make none.
    s.SetInt("day", static_cast<std::int32_t>(day));
    s.EndFrame();
    ASSERT_TRUE(WaitFor([&] { return BackupsWritten(logs) == static_cast<int>(day) + 1; }));
    EXPECT_TRUE(fs::exists(Backup(folder, dates[day])));
    for (int frame = 0; frame < 20; ++frame) {
      now += 1;
      s.SetInt("frame", frame);
      s.EndFrame();
    }
    s.Flush();
    now += kDay - 20;
  }
  EXPECT_EQ(BackupsWritten(logs), 5);

  std::vector<std::string> expected = {"purrmerge.sqlite3", "purrmerge.sqlite3-shm", "purrmerge.sqlite3-wal"};
  for (const char* date : {"20260316", "20260317", "20260318"}) {
    expected.push_back(std::string("purrmerge.sqlite3.backup-") + date);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FilesIn(folder), expected) << "three backups, each one file, and nothing partial";
  for (std::size_t day = 2; day < dates.size(); ++day) {
    SCOPED_TRACE(dates[day]);
    RawDb copy(Backup(folder, dates[day]));
    EXPECT_EQ(copy.Rows("PRAGMA integrity_check"), (std::vector<std::vector<std::string>>{{"ok"}}));
    EXPECT_EQ(copy.Rows("PRAGMA journal_mode"), (std::vector<std::vector<std::string>>{{"delete"}}));
    EXPECT_EQ(copy.Rows("SELECT value FROM entries WHERE key = 'day'"),
              (std::vector<std::vector<std::string>>{{std::to_string(day)}}));
  }
}

TEST(SqliteStoreBackup, AStoreThatLostItsFileComesBackFromTheNewestBackup) {
  LogCapture logs;
  TempFolder folder;
  std::int64_t now = kLateOnTheFirstDay;
  SqliteStoreOptions options;
  options.unixSeconds = [&] { return now; };
  for (std::int32_t day = 0; day < 2; ++day, now += kDay) {
    SqliteStore s(folder.path(), options);
    s.SetInt("day", day);
    s.EndFrame();
    ASSERT_TRUE(WaitFor([&] { return BackupsWritten(logs) == day + 1; }));
    s.SetInt("after the backup", day);
  }
  // The file is gone; the log left beside it by a crash shows there was one.
  fs::remove(folder / kSqliteStoreFileName);
  testing::WriteBytes(folder / "purrmerge.sqlite3-wal", testing::RandomBytes(4096, 4));
  SqliteStore s(folder.path(), options);
  EXPECT_EQ(s.GetInt("day", -1), 1);
  // The backup holds the state of the day's first frame: the day's later change is not in it.
  EXPECT_EQ(s.GetInt("after the backup", -1), 0);
  EXPECT_TRUE(logs.Has(spdlog::level::err, {"restored 2 entries", Backup(folder, "20260315").string()}));
}

std::vector<fs::path> BackupsOf(const TempFolder& folder, sqlite::BackupKind kind) {
  return sqlite::ListBackups(folder / kSqliteStoreFileName, kind);
}

std::string ValueIn(const fs::path& backup, const std::string& key) {
  const auto rows = RawDb(backup).Rows("SELECT value FROM entries WHERE key = ?1", {key});
  return rows.empty() ? "<absent>" : rows[0][0];
}

int Written(const LogCapture& logs, const std::string& kind) {
  int n = 0;
  for (const auto& line : logs.Lines())
    n += line.text.find("wrote the " + kind + " backup") != std::string::npos;
  return n;
}

// Each session start keeps the store as it was opened, before the session's first frame reaches
// the file; the last three are kept, and an empty store gets none.
TEST(SqliteStoreBackup, EachSessionKeepsTheStoreAsItOpenedTheLastThree) {
  LogCapture logs;
  TempFolder folder;
  std::int64_t now = kLateOnTheFirstDay - 3600;
  SqliteStoreOptions options;
  options.unixSeconds = [&] { return now; };
  for (std::int32_t session = 0; session < 5; ++session, now += 60) {
    SCOPED_TRACE(session);
    SqliteStore s(folder.path(), options);
    s.SetInt("session", session);
    s.EndFrame();
    s.Flush();
    ASSERT_TRUE(WaitFor([&] { return Written(logs, "session") == session; }));
  }
  const std::vector<fs::path> sessions = BackupsOf(folder, sqlite::BackupKind::kSession);
  ASSERT_EQ(sessions.size(), 3u);
  // Newest first: the fifth session opened what the fourth wrote, and so on.
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    SCOPED_TRACE(sessions[i].string());
    EXPECT_EQ(ValueIn(sessions[i], "session"), std::to_string(3 - static_cast<int>(i)));
    EXPECT_EQ(RawDb(sessions[i]).Rows("PRAGMA integrity_check"),
              (std::vector<std::vector<std::string>>{{"ok"}}));
  }
  EXPECT_EQ(BackupsOf(folder, sqlite::BackupKind::kDaily).size(), 1u) << "the daily ones are kept apart";
}

// Every hour of play makes a backup; time the game was not running does not count toward it.
TEST(SqliteStoreBackup, EveryHourOfPlayMakesABackupTheLastThreeKept) {
  LogCapture logs;
  TempFolder folder;
  std::int64_t now = kLateOnTheFirstDay - 6 * 3600;
  SqliteStoreOptions options;
  options.unixSeconds = [&] { return now; };
  SqliteStore s(folder.path(), options);
  s.SetInt("minute", 0);
  s.EndFrame();
  // A night away (the clock jumps 8 hours between two frames) is no play.
  now += 8 * 3600;
  s.EndFrame();
  EXPECT_EQ(Written(logs, "hourly"), 0);
  // Four hours of play, a frame a second, a change a minute.
  for (int second = 1; second <= 4 * 3600; ++second) {
    now += 1;
    if (second % 60 == 0) s.SetInt("minute", second / 60);
    s.EndFrame();
    if (second % 3600 == 0) {
      SCOPED_TRACE(second);
      ASSERT_TRUE(WaitFor([&] { return Written(logs, "hourly") == second / 3600; }));
    }
  }
  s.Flush();
  const std::vector<fs::path> hourly = BackupsOf(folder, sqlite::BackupKind::kHourly);
  ASSERT_EQ(hourly.size(), 3u);
  EXPECT_EQ(ValueIn(hourly[0], "minute"), "240");
  EXPECT_EQ(ValueIn(hourly[2], "minute"), "120");
}

// A store damaged beyond salvage late in a day of play comes back as the last hour left it, not
// as the day's first frame (the daily backup) did.
TEST(SqliteStoreBackup, ADamagedStoreLosesAtMostAnHourOfPlay) {
  LogCapture logs;
  TempFolder folder;
  std::int64_t now = kLateOnTheFirstDay + 60;  // early on the second day
  SqliteStoreOptions options;
  options.unixSeconds = [&] { return now; };
  {
    SqliteStore s(folder.path(), options);
    for (int minute = 0; minute <= 10 * 60 + 30; ++minute) {
      s.SetInt("minute", minute);
      for (int second = 0; second < 60; second += 10) {
        now += 10;
        s.EndFrame();
      }
      // An hour takes an hour in play: the writer has made the last one before the next is due.
      if (minute > 0 && minute % 60 == 0) {
        ASSERT_TRUE(WaitFor([&] { return Written(logs, "hourly") == minute / 60; }));
      }
    }
    s.Flush();
  }
  testing::WriteBytes(folder / kSqliteStoreFileName, "my shopping list\n");
  SqliteStore s(folder.path(), options);
  EXPECT_EQ(s.GetInt("minute", -1), 600) << "the tenth hour's backup, half an hour before the damage";
}

// Another program holding the file at the start (a backup tool, a viewer) is waited for: once it
// lets go the game opens its saved game and saves as ever. One that holds on past the wait leaves the
// game playing from the newest backup, saving nothing, and the file untouched.
TEST(SqliteStoreBackup, AFileLockedAtTheStartIsWaitedForAndSavedOnceFree) {
  TempFolder folder;
  {
    SqliteStore s(folder.path(), {});
    s.SetInt("saved", 7);
    s.EndFrame();
  }
  for (const bool letsGo : {true, false}) {
    SCOPED_TRACE(letsGo ? "lets go" : "holds on");
    LogCapture logs;
    auto other = std::make_unique<RawDb>(folder / kSqliteStoreFileName);
    other->Exec("PRAGMA locking_mode = EXCLUSIVE");
    other->Exec("BEGIN EXCLUSIVE");
    other->Exec("SELECT count(*) FROM entries");
    std::thread release([&] {
      std::this_thread::sleep_for(letsGo ? 300ms : 1500ms);
      other->Exec("ROLLBACK");
      other.reset();
    });
    SqliteStoreOptions options;
    options.lockedFileWait = letsGo ? 5000ms : 200ms;
    {
      SqliteStore s(folder.path(), options);
      EXPECT_EQ(s.IsPersistent(), letsGo);
      if (letsGo) {
        EXPECT_EQ(s.GetInt("saved", -1), 7) << "the file's";
      } else {
        // The newest backup: the last session's start (7) or that day's backup, made after its frame (8).
        EXPECT_TRUE(s.GetInt("saved", -1) == 7 || s.GetInt("saved", -1) == 8) << s.GetInt("saved", -1);
      }
      s.SetInt("saved", letsGo ? 8 : 9);
      s.EndFrame();
      EXPECT_EQ(s.Flush().durable, letsGo);
      EXPECT_TRUE(logs.Mentions("waiting up to"));
    }
    release.join();
    SqliteStore reopened(folder.path(), {});
    EXPECT_EQ(reopened.GetInt("saved", -1), 8);
  }
}

}  // namespace
}  // namespace store
