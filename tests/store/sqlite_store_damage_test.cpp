// A saved game meets file damage and unwritable places: the store must open, keep what was readable
// (salvaged rows, the rest from the newest backup) and say so in the log and to the game.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

constexpr int kEntries = 2000;
constexpr std::size_t kPage = 4096;
// 2026-03-14 10:00 UTC: the day of every session here, so the first one makes the only backup.
constexpr std::int64_t kToday = 1773482400;

fs::path StoreFile(const fs::path& folder) { return folder / kSqliteStoreFileName; }

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

std::string Key(int i) { return "entry." + std::to_string(i); }
std::string OldValue(int i) { return "old value " + std::to_string(i) + std::string(30, 'o'); }
std::string NewValue(int i) { return "new value " + std::to_string(i) + std::string(30, 'n'); }

SqliteStoreOptions Today() {
  SqliteStoreOptions options;
  options.unixSeconds = [] { return kToday; };
  return options;
}

bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// A game saved twice on one day: the first session's state went into the day's backup and into the
// second session's backup of the store as it opened (the newest), the second changed every entry
// since. Salvaged rows therefore read "new", rows from the backup "old".
void SaveTwice(const fs::path& folder) {
  {
    SqliteStore s(folder, Today());
    for (int i = 0; i < kEntries; ++i) s.SetString(Key(i), OldValue(i));
    s.EndFrame();
    ASSERT_TRUE(WaitFor([&] { return fs::exists(WithSuffix(StoreFile(folder), ".backup-20260314")); }));
  }
  SqliteStore s(folder, Today());
  for (int i = 0; i < kEntries; ++i) s.SetString(Key(i), NewValue(i));
}

std::size_t Pages(const fs::path& folder) { return fs::file_size(StoreFile(folder)) / kPage; }

// Rows of the entries table on each page (1-based), as SQLite counts them in the intact file.
std::map<std::size_t, int> RowsPerPage(const fs::path& folder) {
  std::map<std::size_t, int> rows;
  for (const auto& row :
       RawDb(StoreFile(folder)).Rows("SELECT pageno, ncell FROM dbstat WHERE name = 'entries'")) {
    rows[std::stoul(row[0])] += std::stoi(row[1]);
  }
  return rows;
}

// The pages a damage destroyed (1-based), and a page it cut through (some of its rows may survive).
struct Destroyed {
  std::vector<std::size_t> pages;
  std::optional<std::size_t> cutThrough;
};

Destroyed Cut(const fs::path& folder, std::size_t size) {
  const std::size_t pages = Pages(folder);
  const std::string bytes = ReadBytes(StoreFile(folder));
  WriteBytes(StoreFile(folder), bytes.substr(0, size));
  Destroyed d;
  for (std::size_t page = size / kPage + 1; page <= pages; ++page) d.pages.push_back(page);
  if (size % kPage != 0) {
    d.cutThrough = size / kPage + 1;
    d.pages.erase(d.pages.begin());
  }
  return d;
}

Destroyed Garble(const fs::path& folder, const std::vector<std::size_t>& pages) {
  std::string bytes = ReadBytes(StoreFile(folder));
  for (const std::size_t page : pages) {
    EXPECT_LE(page * kPage, bytes.size());
    bytes.replace((page - 1) * kPage, kPage, testing::RandomBytes(kPage, static_cast<unsigned>(page)));
  }
  WriteBytes(StoreFile(folder), bytes);
  return {pages, std::nullopt};
}

Destroyed Everything(const fs::path& folder) {
  Destroyed d;
  for (std::size_t page = 1; page <= Pages(folder); ++page) d.pages.push_back(page);
  return d;
}

struct Counts {
  int fresh = 0;  // the second session's value: read or salvaged
  int old = 0;    // the backup's value
  int missing = 0;
  int wrong = 0;  // anything else would be a row made up from damage
};

Counts Count(const KeyValueStore& s) {
  Counts c;
  for (int i = 0; i < kEntries; ++i) {
    if (!s.HasKey(Key(i))) {
      ++c.missing;
    } else if (s.GetString(Key(i)) == NewValue(i)) {
      ++c.fresh;
    } else if (s.GetString(Key(i)) == OldValue(i)) {
      ++c.old;
    } else {
      ++c.wrong;
      ADD_FAILURE() << Key(i) << " holds " << testing::Describe(s.Entries().find(Key(i))->second);
    }
  }
  return c;
}

struct DamageCase {
  const char* name;
  std::function<Destroyed(const fs::path& folder)> damage;
  // The damaged file is moved aside and a new file takes its place.
  bool replaced = true;
};

TEST(SqliteStoreDamage, KeepsEveryRowOfTheUndamagedPagesAndTheRestFromTheNewestBackup) {
  const std::vector<DamageCase> cases = {
      {"cut to three quarters", [](const fs::path& f) { return Cut(f, Pages(f) * 3 / 4 * kPage); }},
      {"cut in half", [](const fs::path& f) { return Cut(f, Pages(f) / 2 * kPage); }},
      {"cut inside a page", [](const fs::path& f) { return Cut(f, 10 * kPage + 1234); }},
      {"cut to two pages", [](const fs::path& f) { return Cut(f, 2 * kPage); }},
      {"cut to its header", [](const fs::path& f) { return Cut(f, 100); }},
      {"a garbage page in the middle", [](const fs::path& f) { return Garble(f, {Pages(f) / 2}); }},
      {"a garbage first page", [](const fs::path& f) { return Garble(f, {1}); }},
      {"a garbage root page", [](const fs::path& f) { return Garble(f, {2}); }},
      {"garbage on every fourth page",
       [](const fs::path& f) {
         std::vector<std::size_t> pages;
         for (std::size_t p = 4; p <= Pages(f); p += 4) pages.push_back(p);
         return Garble(f, pages);
       }},
      {"a text file",
       [](const fs::path& f) {
         const Destroyed d = Everything(f);
         WriteBytes(StoreFile(f), "not a database\n");
         return d;
       }},
      {"another program's database",
       [](const fs::path& f) {
         const Destroyed d = Everything(f);
         fs::remove(StoreFile(f));
         RawDb(StoreFile(f)).Exec("CREATE TABLE players(id INTEGER PRIMARY KEY, name TEXT)");
         return d;
       }},
      {"a zero-length file", [](const fs::path& f) { return Cut(f, 0); }, false},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    SaveTwice(folder.path());
    const std::map<std::size_t, int> rowsOn = RowsPerPage(folder.path());
    const Destroyed destroyed = c.damage(folder.path());
    int lost = 0;
    for (const std::size_t page : destroyed.pages) lost += rowsOn.contains(page) ? rowsOn.at(page) : 0;
    const int mayKeep =
        destroyed.cutThrough && rowsOn.contains(*destroyed.cutThrough) ? rowsOn.at(*destroyed.cutThrough) : 0;
    const std::string damaged = ReadBytes(StoreFile(folder.path()));

    LogCapture logs;
    Counts counts;
    fs::path aside;
    {
      SqliteStore s(folder.path(), Today());
      EXPECT_TRUE(s.IsPersistent());
      aside = s.SetAsidePath();
      EXPECT_EQ(aside.empty(), !c.replaced);
      counts = Count(s);
      // A damaged page loses its own rows and no others.
      EXPECT_GE(counts.fresh, kEntries - lost - mayKeep);
      EXPECT_LE(counts.fresh, kEntries - lost);
      EXPECT_EQ(counts.missing, 0) << "the backup holds every key";
      EXPECT_EQ(counts.wrong, 0);
      EXPECT_EQ(s.TakeSaveProblem(), "");
      s.SetInt("played.on", 1);
    }
    // What was kept is logged, with how many rows came from where.
    if (c.replaced) {
      EXPECT_TRUE(logs.Has(spdlog::level::err, {StoreFile(folder.path()).string(), aside.string()}));
      EXPECT_TRUE(ReadBytes(aside) == damaged) << "the kept file changed";
      EXPECT_TRUE(logs.Has(
          spdlog::level::err,
          {"kept " + std::to_string(kEntries) + " entries", std::to_string(counts.fresh) + " salvaged",
           std::to_string(counts.old) + " from the backup", "purrmerge.sqlite3.backup-session-20260314"}));
    } else {
      EXPECT_TRUE(logs.Has(spdlog::level::err,
                           {"restored " + std::to_string(kEntries) + " entries", "backup-session-20260314"}));
    }
    // The kept rows are in the new file, not only in memory.
    SqliteStore reopened(folder.path(), Today());
    EXPECT_TRUE(reopened.SetAsidePath().empty());
    EXPECT_EQ(reopened.GetInt("played.on"), 1);
    const Counts again = Count(reopened);
    EXPECT_EQ(again.fresh, counts.fresh);
    EXPECT_EQ(again.old, counts.old);
  }
}

TEST(SqliteStoreDamage, BeforeMovingADamagedFileAsideKeepsWhatSqliteCanReadOfIt) {
  LogCapture logs;
  TempFolder folder;
  SaveTwice(folder.path());
  {
    // A change still in the log when the game died: the copy folds it in.
    RawDb log(StoreFile(folder.path()), /*keepLog=*/true);
    log.Exec("UPDATE entries SET value = 'from the log' WHERE key = 'entry.7'");
  }
  Garble(folder.path(), {Pages(folder.path()) / 2});
  SqliteStore s(folder.path(), Today());
  ASSERT_FALSE(s.SetAsidePath().empty());
  const fs::path copy = WithSuffix(s.SetAsidePath(), ".backup");
  ASSERT_TRUE(fs::exists(copy));
  EXPECT_FALSE(fs::exists(WithSuffix(copy, "-wal"))) << "the copy is one file";
  EXPECT_EQ(RawDb(copy).Rows("SELECT value FROM entries WHERE key = 'entry.7'"),
            (std::vector<std::vector<std::string>>{{"from the log"}}));
  EXPECT_EQ(s.GetString("entry.7"), "from the log");
}

// A crash left the newest pages in the log, then the file was cut inside a page: the log's pages are
// whole pages the store still has, so they are kept (a salvage of the file's own bytes would give
// the older rows of the file, and the backup's for the rest).
TEST(SqliteStoreDamage, AFileCutInsideAPageKeepsThePagesItsLogHolds) {
  LogCapture logs;
  TempFolder folder;
  SaveTwice(folder.path());
  {
    RawDb log(StoreFile(folder.path()), /*keepLog=*/true);
    // Rows spread over the table, so the log holds some pages and the cut file the others.
    for (int i = 7; i < kEntries; i += 100)
      log.Exec("UPDATE entries SET value = 'from the log ' || key WHERE key = '" + Key(i) + "'");
  }
  ASSERT_GT(fs::file_size(WithSuffix(StoreFile(folder.path()), "-wal")), 0u);
  Cut(folder.path(), 10 * kPage + 1234);
  SqliteStore s(folder.path(), Today());
  ASSERT_FALSE(s.SetAsidePath().empty());
  for (int i = 0; i < kEntries; ++i) {
    const std::string value = s.GetString(Key(i), "<missing>");
    if (i % 100 == 7) {
      EXPECT_EQ(value, "from the log " + Key(i));
    } else {
      EXPECT_TRUE(value == NewValue(i) || value == OldValue(i)) << Key(i) << " holds " << value;
    }
  }
}

TEST(SqliteStoreDamage, WithoutABackupASalvageIsAllThereIs) {
  LogCapture logs;
  TempFolder folder;
  {
    SqliteStore s(folder.path(), Today());
    for (int i = 0; i < kEntries; ++i) s.SetString(Key(i), NewValue(i));
  }
  // Closed without a frame ending: no daily backup was asked for.
  for (const fs::path& file : fs::directory_iterator(folder.path())) {
    ASSERT_EQ(file.filename().string().find(".backup-"), std::string::npos) << file;
  }
  Garble(folder.path(), {Pages(folder.path()) / 2});
  SqliteStore s(folder.path(), Today());
  const Counts counts = Count(s);
  EXPECT_GE(counts.fresh, kEntries - 70);
  EXPECT_EQ(counts.fresh + counts.missing, kEntries);
  EXPECT_TRUE(logs.Has(spdlog::level::err, {std::to_string(counts.fresh) + " salvaged", "(none opens)"}));
}

TEST(SqliteStoreDamage, PassesOverBackupsThatFailTheChecks) {
  LogCapture logs;
  TempFolder folder;
  SaveTwice(folder.path());
  // The newest good one: the second session's, of the store as it opened.
  const std::vector<fs::path> backups = sqlite::ListBackups(StoreFile(folder.path()));
  ASSERT_FALSE(backups.empty());
  const fs::path good = backups.front();
  EXPECT_NE(good.filename().string().find(".backup-session-"), std::string::npos) << good;
  // Newer backups that do not pass: written later, so they count as newer.
  const fs::path garbage = WithSuffix(StoreFile(folder.path()), ".backup-20260315");
  const fs::path foreign = WithSuffix(StoreFile(folder.path()), ".backup-20260316");
  WriteBytes(garbage, testing::RandomBytes(3 * kPage, 9));
  RawDb(foreign).Exec("CREATE TABLE scores(points INTEGER)");
  fs::last_write_time(garbage, fs::last_write_time(good) + 1h);
  fs::last_write_time(foreign, fs::last_write_time(good) + 2h);
  WriteBytes(StoreFile(folder.path()), "not a database\n");

  SqliteStore s(folder.path(), Today());
  EXPECT_EQ(Count(s).old, kEntries);
  EXPECT_TRUE(logs.Has(spdlog::level::warn, {garbage.string(), "trying an older one"}));
  EXPECT_TRUE(logs.Has(spdlog::level::warn, {foreign.string(), "trying an older one"}));
  EXPECT_TRUE(logs.Has(spdlog::level::err, {"from the backup " + good.string()}));
}

using Locks = std::vector<std::unique_ptr<testing::ScopedMode>>;

Locks Lock(const std::vector<std::pair<fs::path, fs::perms>>& modes) {
  Locks locks;
  for (const auto& [path, mode] : modes) locks.push_back(std::make_unique<testing::ScopedMode>(path, mode));
  return locks;
}

struct UnwritableCase {
  const char* name;
  // Makes the place unwritable (or unreadable) while the returned guards live.
  std::function<Locks(const fs::path& folder)> lock;
  const char* problem;
  // The file itself is read (every fresh value); otherwise the backup is played from.
  bool readsTheFile;
  // A key only the log left by a crash holds (as the int 7), or null.
  const char* fromTheLog = nullptr;
};

TEST(SqliteStoreDamage, PlaysFromWhatItCanReadWhenTheFileCannotBeWritten) {
  const std::vector<UnwritableCase> cases = {
      {"a read-only file",
       [](const fs::path& f) {
         return Lock({{StoreFile(f), fs::perms(0444)}});
       },
       "the save file is read-only", true},
      {"a read-only folder",
       [](const fs::path& f) {
         return Lock({{f, fs::perms(0555)}});
       },
       "the save folder is read-only", true},
      {"a read-only folder with a log left by a crash",
       [](const fs::path& f) {
         {
           RawDb log(StoreFile(f), /*keepLog=*/true);
           log.Exec("INSERT INTO entries VALUES('from.log', 'int', 7)");
         }
         // Read-only media: every file read-only too (writable log files would let SQLite write).
         return Lock({{StoreFile(f), fs::perms(0444)},
                      {WithSuffix(StoreFile(f), "-wal"), fs::perms(0444)},
                      {WithSuffix(StoreFile(f), "-shm"), fs::perms(0444)},
                      {f, fs::perms(0555)}});
       },
       "the save folder is read-only", true, "from.log"},
      {"an unreadable file",
       [](const fs::path& f) {
         return Lock({{StoreFile(f), fs::perms(0)}});
       },
       "the save file cannot be opened", false},
      {"a folder in the file's place",
       [](const fs::path& f) {
         fs::rename(StoreFile(f), f / "moved");
         fs::create_directory(StoreFile(f));
         return Locks();
       },
       "a folder is in the save file's place", false},
  };
  for (const UnwritableCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    SaveTwice(folder.path());
    const auto before = ReadBytes(StoreFile(folder.path()));
    LogCapture logs;
    {
      auto locked = c.lock(folder.path());
      testing::ObeyFilePermissions obey;
      SqliteStore s(folder.path(), Today());
      EXPECT_FALSE(s.IsPersistent());
      EXPECT_TRUE(s.SetAsidePath().empty());
      const Counts counts = Count(s);
      EXPECT_EQ(c.readsTheFile ? counts.fresh : counts.old, kEntries);
      if (c.fromTheLog) {
        EXPECT_EQ(s.GetInt(c.fromTheLog), 7);
      }
      EXPECT_EQ(s.TakeSaveProblem(), c.problem);
      EXPECT_EQ(s.TakeSaveProblem(), "") << "told once";
      EXPECT_TRUE(logs.Has(spdlog::level::err, {StoreFile(folder.path()).string(), "will not be saved"}));
      // Play goes on in memory; pausing says it is not saved.
      s.SetInt("coins", 5);
      const FlushResult flushed = s.Flush();
      EXPECT_FALSE(flushed.durable);
      EXPECT_EQ(flushed.error, c.problem);
      EXPECT_EQ(s.GetInt("coins"), 5);
    }
    if (c.readsTheFile) {
      EXPECT_TRUE(ReadBytes(StoreFile(folder.path())) == before) << "the file was touched";
    }
  }
}

TEST(SqliteStoreDamage, FlushSaysWhySavingFailsAndTheGameIsToldOnce) {
  LogCapture logs;
  TempFolder folder;
  SqliteStore s(folder.path(), Today());
  s.SetInt("before", 1);
  EXPECT_TRUE(s.Flush().durable);
  EXPECT_EQ(s.Flush().error, "");
  {
    RawDb other(StoreFile(folder.path()));
    other.Exec("BEGIN IMMEDIATE");
    for (int attempt = 0; attempt < 2; ++attempt) {
      s.SetInt("during", attempt);
      const FlushResult flushed = s.Flush();
      EXPECT_FALSE(flushed.durable);
      EXPECT_TRUE(flushed.error.starts_with("another program is using the save file (")) << flushed.error;
    }
    EXPECT_EQ(s.TakeSaveProblem(), "another program is using the save file");
    EXPECT_EQ(s.TakeSaveProblem(), "");
    other.Exec("ROLLBACK");
  }
  const FlushResult flushed = s.Flush();
  EXPECT_TRUE(flushed.durable) << flushed.error;
  EXPECT_EQ(s.TakeSaveProblem(), "");
}

}  // namespace
}  // namespace store
