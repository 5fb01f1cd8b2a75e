/*
 * Opens SqliteStore on folders prepared with foreign, damaged, empty or leftover files and checks
 * what becomes of them. A file that is not a readable store has to be moved aside unchanged,
 * together with its log, while a new store starts in its place; single bad rows are skipped
 * instead. If no file can be used at all, the store works from memory. Most tests follow one path:
 * prepare the folder, open a store in an inner scope so that it closes, then look at the files or
 * open a second store to see what reached the disk.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/store/sqlite_store.h"
#include "tests/store/store_test_support.h"

namespace store {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;
using testing::RawDb;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The "-shm" file is not compared: SQLite rebuilds that index from the "-wal" file, so it holds no
// data of its own.
constexpr const char* kLogSuffixes[] = {"-wal", "-journal"};

fs::path StoreFile(const fs::path& folder) { return folder / kSqliteStoreFileName; }

// Appends to the file name itself, as SQLite does for its logs; operator/ would name a file inside
// a folder instead.
fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

// A real store file with enough entries to span many pages, closed (its log folded in). Without its
// daily backup: these files have nothing to be restored from (sqlite_store_damage_test has backups).
void MakeStoreFile(const fs::path& folder) {
  {
    // 2000 values of 40 bytes are 80,000 bytes before keys and overhead, about 20 pages of 4096.
    // The scope closes the store before its folder is searched for backups.
    SqliteStore s(folder);
    for (int i = 0; i < 2000; ++i) s.SetString("entry." + std::to_string(i), std::string(40, 'v'));
  }
  // Collected first and removed afterwards, so the folder does not change while it is being
  // iterated.
  std::vector<fs::path> backups;
  for (const fs::path& file : fs::directory_iterator(folder)) {
    if (file.filename().string().starts_with("purrmerge.sqlite3.backup-")) backups.push_back(file);
  }
  for (const fs::path& backup : backups) fs::remove(backup);
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path& folder)> make;
};

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const std::vector<DamageCase>& DamageCases() {
  static const std::vector<DamageCase> cases = {
      {"random bytes",
       [](const fs::path& folder) { WriteBytes(StoreFile(folder), testing::RandomBytes(8192, 1)); }},
      {"a text file",
       [](const fs::path& folder) { WriteBytes(StoreFile(folder), "not a database at all\n"); }},
      {"another program's database",
       [](const fs::path& folder) {
         RawDb db(StoreFile(folder));
         db.Exec(
             "CREATE TABLE players(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO players VALUES(1, "
             "'Ann');");
       }},
      {"another program's table called entries",
       [](const fs::path& folder) {
         // The table has the name of ours but other columns, so a check of the name alone would
         // take this file for a store.
         RawDb db(StoreFile(folder));
         db.Exec(
             "CREATE TABLE entries(id INTEGER PRIMARY KEY, payload BLOB); INSERT INTO entries VALUES(1, "
             "x'00');");
       }},
      {"our store with a stranger's table",
       [](const fs::path& folder) {
         MakeStoreFile(folder);
         RawDb(StoreFile(folder)).Exec("CREATE TABLE extra(x)");
       }},
      {"our store from a newer version",
       [](const fs::path& folder) {
         MakeStoreFile(folder);
         // The tables are still ours and only the version differs. Such a file is kept aside, not
         // read by rules that may no longer fit it.
         RawDb(StoreFile(folder)).Exec("PRAGMA user_version = 2");
       }},
      {"another program's database with its write-ahead log",
       [](const fs::path& folder) {
         // With the log kept on closing, the table and its row are still in the "-wal" file, so
         // this case puts a second file into the comparison.
         RawDb db(StoreFile(folder), /*keepLog=*/true);
         db.Exec(
             "PRAGMA journal_mode = WAL; CREATE TABLE scores(points INTEGER); INSERT INTO scores "
             "VALUES(99);");
       }},
  };
  return cases;
}

TEST(SqliteStoreOpen, MovesADamagedOrForeignFileAsideAndStartsEmpty) {
  for (const DamageCase& c : DamageCases()) {
    SCOPED_TRACE(c.name);
    LogCapture logs;
    TempFolder folder;
    // A bystander in the same folder, compared at the end of the case: moving the store aside must
    // not touch other files.
    WriteBytes(folder / "db", "someone else's file");
    c.make(folder.path());
    // Taken before the store opens, because opening already moves the files. The logs are recorded
    // only where a case left one.
    std::map<std::string, std::string> originals;  // suffix -> bytes
    originals[""] = ReadBytes(StoreFile(folder.path()));
    for (const char* suffix : kLogSuffixes) {
      if (fs::exists(WithSuffix(StoreFile(folder.path()), suffix))) {
        originals[suffix] = ReadBytes(WithSuffix(StoreFile(folder.path()), suffix));
      }
    }

    fs::path aside;
    {
      SqliteStore s(folder.path());
      aside = s.SetAsidePath();
      // Fatal, since the checks below build their file names from this path.
      ASSERT_FALSE(aside.empty());
      EXPECT_TRUE(s.Entries().empty());
      EXPECT_TRUE(s.IsPersistent());
      EXPECT_TRUE(logs.Has(spdlog::level::err, {StoreFile(folder.path()).string(), aside.string()}));
      // Gives the replacement file something to hold; finding it after reopening shows that the
      // new store was saved and not taken for damaged in its turn.
      s.SetInt("fresh", 1);
    }
    EXPECT_EQ(aside.parent_path(), folder.path());
    EXPECT_TRUE(aside.filename().string().starts_with("purrmerge.sqlite3.damaged-")) << aside;
    for (const auto& [suffix, bytes] : originals) {
      SCOPED_TRACE("kept file" + suffix);
      ASSERT_TRUE(fs::exists(WithSuffix(aside, suffix)));
      EXPECT_TRUE(ReadBytes(WithSuffix(aside, suffix)) == bytes) << "the kept file changed";
    }
    EXPECT_EQ(ReadBytes(folder / "db"), "someone else's file");

    SqliteStore reopened(folder.path());
    EXPECT_TRUE(reopened.SetAsidePath().empty());
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
  }
}

TEST(SqliteStoreOpen, KeptForeignDatabaseStillOpensWithItsLog) {
  TempFolder folder;
  {
    RawDb db(StoreFile(folder.path()), /*keepLog=*/true);
    db.Exec("PRAGMA journal_mode = WAL; CREATE TABLE scores(points INTEGER); INSERT INTO scores VALUES(99);");
  }
  fs::path aside;
  {
    LogCapture logs;
    SqliteStore s(folder.path());
    aside = s.SetAsidePath();
  }
  ASSERT_FALSE(aside.empty());
  // SQLite looks for a log under the database's name plus "-wal". The 99 is found only if the log
  // was moved along and renamed to match the kept file.
  RawDb kept(aside);
  EXPECT_EQ(kept.Rows("SELECT points FROM scores"), (std::vector<std::vector<std::string>>{{"99"}}));
}

TEST(SqliteStoreOpen, ASecondDamagedFileDoesNotReplaceTheFirst) {
  LogCapture logs;
  TempFolder folder;
  WriteBytes(StoreFile(folder.path()), "first damaged file");
  // The temporary store is gone at the end of this statement, so the file is closed before the
  // next line overwrites it. Both openings follow each other closely, so the kept names must
  // differ even with hardly any time between them.
  const fs::path first = SqliteStore(folder.path()).SetAsidePath();
  WriteBytes(StoreFile(folder.path()), "second damaged file");
  const fs::path second = SqliteStore(folder.path()).SetAsidePath();
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadBytes(first), "first damaged file");
  EXPECT_EQ(ReadBytes(second), "second damaged file");
}

// SQLite reads a zero-length file as an empty database, so with no backup in the folder this is a
// normal start: nothing is moved aside and no error is logged.
TEST(SqliteStoreOpen, AnEmptyFileBecomesTheStore) {
  LogCapture logs;
  TempFolder folder;
  WriteBytes(StoreFile(folder.path()), "");
  {
    SqliteStore s(folder.path());
    EXPECT_TRUE(s.SetAsidePath().empty());
    s.SetInt("coins", 4);
  }
  EXPECT_EQ(SqliteStore(folder.path()).GetInt("coins"), 4);
  EXPECT_FALSE(logs.Has(spdlog::level::err, {}));
}

// A log may hold changes that exist nowhere else, so it is kept even though its database is gone.
// The path reported is the base name; the file to find there is that name plus "-wal".
TEST(SqliteStoreOpen, ALeftoverLogWithoutItsFileIsKeptAside) {
  LogCapture logs;
  TempFolder folder;
  const std::string log = testing::RandomBytes(5000, 3);
  WriteBytes(WithSuffix(StoreFile(folder.path()), "-wal"), log);
  fs::path aside;
  {
    SqliteStore s(folder.path());
    aside = s.SetAsidePath();
    ASSERT_FALSE(aside.empty());
    s.SetInt("coins", 4);
  }
  EXPECT_EQ(ReadBytes(WithSuffix(aside, "-wal")), log);
  EXPECT_EQ(SqliteStore(folder.path()).GetInt("coins"), 4);
}

// The key is repeated inside the row's SQL text and the two must agree, because the checks look up
// the key and search the log for it.
struct BadRowCase {
  const char* key;
  const char* row;  // SQL values of the row
};

TEST(SqliteStoreOpen, SkipsRowsThatDoNotFitTheirTypeAndKeepsTheRest) {
  // The numbers are chosen to look plausible after a careless conversion: 4294967296 is 2^32 and
  // would become 0 in 32 bits, 0.1 as a double changes when narrowed to float, and 1e300 is beyond
  // the float range of about 3.4e38. Text payloads contain "secret" so that a value leaking into
  // the log can be found.
  const std::vector<BadRowCase> cases = {
      {"bad.unknown_tag", "('bad.unknown_tag', 'blob', 'secret-a')"},
      {"bad.tag_not_text", "('bad.tag_not_text', 7, 'secret-b')"},
      {"bad.int_as_text", "('bad.int_as_text', 'int', 'secret-c')"},
      {"bad.int_out_of_range", "('bad.int_out_of_range', 'int', 4294967296)"},
      {"bad.int_as_null", "('bad.int_as_null', 'int', NULL)"},
      {"bad.float_as_text", "('bad.float_as_text', 'float', 'secret-d')"},
      {"bad.float_as_integer", "('bad.float_as_integer', 'float', 3)"},
      {"bad.float_double_precision", "('bad.float_double_precision', 'float', 0.1)"},
      {"bad.float_out_of_range", "('bad.float_out_of_range', 'float', 1e300)"},
      {"bad.string_as_integer", "('bad.string_as_integer', 'string', 12345)"},
      {"bad.string_as_blob", "('bad.string_as_blob', 'string', CAST('secret-e' AS BLOB))"},
  };
  LogCapture logs;
  TempFolder folder;
  {
    SqliteStore s(folder.path());
    s.SetInt("good.int", 1);
    s.SetString("good.string", "fine");
  }
  {
    // Raw SQL goes around the typed setters, which could not produce these rows. The store above
    // has already created the table and is closed.
    RawDb raw(StoreFile(folder.path()));
    for (const BadRowCase& c : cases) raw.Exec(std::string("INSERT INTO entries VALUES ") + c.row);
    // This key is no text that a lookup could use, so the row is covered by the entry count and by
    // a warning of its own.
    raw.Exec("INSERT INTO entries VALUES (CAST('blob.key' AS BLOB), 'int', 1)");
  }
  {
    SqliteStore s(folder.path());
    EXPECT_TRUE(s.SetAsidePath().empty());
    // Just the two good rows: the eleven cases and the blob key are all left out.
    EXPECT_EQ(s.Entries().size(), 2u);
    EXPECT_EQ(s.GetInt("good.int"), 1);
    EXPECT_EQ(s.GetString("good.string"), "fine");
    for (const BadRowCase& c : cases) {
      SCOPED_TRACE(c.key);
      EXPECT_FALSE(s.HasKey(c.key));
      EXPECT_TRUE(logs.Has(spdlog::level::warn, {c.key}));
    }
    EXPECT_TRUE(logs.Has(spdlog::level::warn, {"key is not text"}));
    EXPECT_FALSE(logs.Mentions("secret")) << "a value reached the log";
    // A skipped row does not block the key: writing it replaces the row.
    s.SetInt("bad.unknown_tag", 3);
  }
  EXPECT_EQ(SqliteStore(folder.path()).GetInt("bad.unknown_tag"), 3);
}

// The function puts the obstacle in place and returns the folder to hand to the store.
struct UnusableCase {
  const char* name;
  std::function<fs::path(const TempFolder&)> folder;
};

TEST(SqliteStoreOpen, WithoutAUsableFileTheStoreLivesInMemory) {
  const std::vector<UnusableCase> cases = {
      {"the folder is a file",
       [](const TempFolder& t) {
         WriteBytes(t / "blocker", "a file where the folder should be");
         return t / "blocker";
       }},
      {"the store file is a folder",
       [](const TempFolder& t) {
         fs::create_directories(t / "data" / kSqliteStoreFileName);
         return t / "data";
       }},
  };
  for (const UnusableCase& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture logs;
    TempFolder temp;
    // Declared after the temporary folder and therefore destroyed before it.
    SqliteStore s(c.folder(temp));
    EXPECT_FALSE(s.IsPersistent());
    EXPECT_TRUE(logs.Has(spdlog::level::err, {"will not be saved"}));
    // Without a file, the setters, the end of a frame and a flush must still work and leave the
    // value readable.
    s.SetInt("coins", 2);
    s.EndFrame();
    s.Flush();
    EXPECT_EQ(s.GetInt("coins"), 2);
  }
}

}  // namespace
}  // namespace store
