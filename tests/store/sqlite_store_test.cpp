/*
 * Exercises SqliteStore against real database files and checks what survives closing and
 * reopening. Changes pass from the setters through EndFrame or Flush to a background writer, and
 * the Stats counters handedOver and committed show how far they have come. Tests read results back
 * through a second store on the same folder, or through a RawDb connection that sees just what has
 * been committed. Every test makes its own TempFolder before the stores that use it, so the stores
 * close before the folder is removed.
 */
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/key_value_store.h"
#include "platform/store/sqlite_store.h"
#include "tests/store/store_test_support.h"

namespace store {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::Describe;
using testing::LogCapture;
using testing::RawDb;
using testing::SameValue;
using testing::TempFolder;

fs::path StoreFile(const TempFolder& folder) { return folder / kSqliteStoreFileName; }

// Key(19) gives "k19", a name the Flush test also spells out in its SQL.
std::string Key(std::uint32_t i) { return std::string("k").append(std::to_string(i)); }

// Picks the setter by the variant's index: 0 is int, 1 is float, and the rest is string. The case
// numbers must follow the order of the alternatives in Value, or std::get throws.
void Set(KeyValueStore& s, const std::string& key, const Value& value) {
  switch (value.index()) {
    case 0:
      s.SetInt(key, std::get<std::int32_t>(value));
      break;
    case 1:
      s.SetFloat(key, std::get<float>(value));
      break;
    default:
      s.SetString(key, std::get<std::string>(value));
      break;
  }
}

// Tells an absent key from a stored value, which a getter with a fallback cannot do. Comparing the
// iterator with end() needs both Entries() calls to refer to the same container.
std::optional<Value> Find(const KeyValueStore& s, const std::string& key) {
  const auto it = s.Entries().find(key);
  if (it == s.Entries().end()) return std::nullopt;
  return it->second;
}

// Polls about once a millisecond and answers false once the timeout has passed. The steady clock
// keeps the deadline right when the system time is changed.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    // Looked at after a failed poll, so a condition that comes true during the last sleep still
    // counts as success.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// One entry to write, with the storage class SQLite must report for it, so that a value which
// reads back correctly but was stored as another type still fails.
struct RoundTripCase {
  std::string key;
  Value value;
  const char* sqlType;  // how the file must hold it
};

TEST(SqliteStore, ReopenedStoreHoldsEveryValueExactly) {
  const float inf = std::numeric_limits<float>::infinity();
  // Serves as both key and value below, so text that is not bound or escaped in either place would
  // break the SQL.
  const std::string injection = "'); DROP TABLE entries;--";
  // Keys must be distinct, because the entry count is compared with the number of cases. The whole
  // floats must stay "real" and the texts that look like numbers must stay "text", which catches a
  // column that converts what it is given.
  const std::vector<RoundTripCase> cases = {
      {"int.zero", 0, "integer"},
      {"int.min", std::numeric_limits<std::int32_t>::min(), "integer"},
      {"int.max", std::numeric_limits<std::int32_t>::max(), "integer"},
      {"int.minus_one", -1, "integer"},
      {"float.zero", 0.0f, "real"},
      {"float.negative_zero", -0.0f, "real"},
      {"float.smallest_denormal", std::numeric_limits<float>::denorm_min(), "real"},
      {"float.largest_denormal", std::bit_cast<float>(std::uint32_t{0x007fffff}), "real"},
      {"float.smallest_normal", std::numeric_limits<float>::min(), "real"},
      {"float.max", std::numeric_limits<float>::max(), "real"},
      {"float.lowest", std::numeric_limits<float>::lowest(), "real"},
      {"float.one_tenth", 0.1f, "real"},
      {"float.whole", 3.0f, "real"},
      {"float.large_whole", 16777216.0f, "real"},
      {"float.infinity", inf, "real"},
      {"float.minus_infinity", -inf, "real"},
      // SQLite keeps no NaN; the store writes NULL for it and reads a NaN back.
      {"float.nan", std::numeric_limits<float>::quiet_NaN(), "null"},
      {"string.empty", std::string(), "text"},
      {"string.utf8", std::string("ネコ 🐈 café ñ"), "text"},
      {"string.quotes", std::string("it's \"quoted\" `x` \\ %s ?1 :name"), "text"},
      {"string.numeric_text", std::string("123"), "text"},
      {"string.real_text", std::string("1.5e3"), "text"},
      {"string.odd_bytes", std::string("\xff\xfe\x80 \x01\x7f\xc3("), "text"},
      {"string.long", std::string(100000, 'x') + "end", "text"},
      {injection, injection, "text"},
      {"", 7, "integer"},
      {"key with spaces\tand\nnewlines", std::string("v"), "text"},
      {"ключ 🔑 \xff", 5, "integer"},
  };
  TempFolder folder;
  {
    // The inner scope closes this store before the file is opened again, so the values checked
    // below come from disk and not from its memory.
    SqliteStore s(folder.path());
    for (const RoundTripCase& c : cases) Set(s, c.key, c.value);
    s.Flush();
  }
  SqliteStore s(folder.path());
  EXPECT_EQ(s.Entries().size(), cases.size());
  RawDb raw(StoreFile(folder));
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE("key " + testing::Describe(Value(c.key)));
    const std::optional<Value> got = Find(s, c.key);
    // Stops the test here on a missing key, since the optional is dereferenced next.
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(SameValue(*got, c.value)) << Describe(*got) << " vs " << Describe(c.value);
    // The key is bound as a parameter, so quotes and bytes that are not valid UTF-8 reach the
    // comparison unchanged.
    const auto rows = raw.Rows("SELECT typeof(value) FROM entries WHERE key = ?1", {c.key});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], c.sqlType);
    // A get of another type answers its fallback.
    if (c.value.index() != 0) {
      // The fallbacks -99, -9.5 and "none" match no value in the table, so a converted value
      // cannot pass for a fallback.
      EXPECT_EQ(s.GetInt(c.key, -99), -99);
    }
    if (c.value.index() != 1) {
      EXPECT_EQ(s.GetFloat(c.key, -9.5f), -9.5f);
    }
    if (c.value.index() != 2) {
      EXPECT_EQ(s.GetString(c.key, "none"), "none");
    }
  }
}

TEST(SqliteStore, ReopenedStoreHoldsEveryCommittedEntry) {
  // Random frames against an in-memory model; the writer commits them in whatever groups it manages.
  std::mt19937 random(20240611);
  // Includes negative zero and the denormal 1e-40, which a comparison by bits tells apart from
  // plain zero.
  const std::vector<float> floats = {0.0f, -0.0f, 1.5f, -2.25f, 1e-40f, 3e38f};
  TempFolder folder;
  MemoryStore model;
  {
    SqliteStore s(folder.path());
    // Applies one operation to whichever store it is given. The operation, key and pick are drawn
    // once and used for both, so the store and the model see the same sequence.
    auto act = [&](KeyValueStore& target, int op, const std::string& key, std::uint32_t pick) {
      switch (op) {
        case 0:
          // Picks above the int32 maximum wrap to negative numbers, so both signs are covered:
          // 4294967295 becomes -1.
          target.SetInt(key, static_cast<std::int32_t>(pick));
          break;
        case 1:
          target.SetFloat(key, floats[pick % floats.size()]);
          break;
        case 2:
          target.SetString(key, "text " + std::to_string(pick % 50));
          break;
        default:
          target.DeleteKey(key);
          break;
      }
    };
    for (int frame = 0; frame < 400; ++frame) {
      // Zero to eight operations, so some frames are empty.
      const int ops = static_cast<int>(random() % 9);
      for (int i = 0; i < ops; ++i) {
        const int op = static_cast<int>(random() % 4);
        // Just 20 keys, so that overwrites, type changes and deletes often hit an existing entry.
        const std::string key = Key(random() % 20);
        const std::uint32_t pick = random();
        act(s, op, key, pick);
        act(model, op, key, pick);
      }
      s.EndFrame();
      // Pauses after frames 0, 97, 194, 291 and 388; the others follow each other without a wait.
      if (frame % 97 == 0) std::this_thread::sleep_for(2ms);  // let some frames commit on their own
    }
    // Changes after the last EndFrame: closing commits them too.
    s.SetString("unfinished", "frame");
    model.SetString("unfinished", "frame");
  }
  SqliteStore s(folder.path());
  // Equal sizes, together with finding every model entry below, also rule out leftovers such as a
  // deleted key that came back.
  ASSERT_EQ(s.Entries().size(), model.Entries().size());
  for (const auto& [key, value] : model.Entries()) {
    SCOPED_TRACE(key);
    const std::optional<Value> got = Find(s, key);
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(SameValue(*got, value)) << Describe(*got) << " vs " << Describe(value);
  }
}

// One frame acting on key "k". An empty `stored` means the key does not exist beforehand, and an
// empty `expected` means it must not exist afterwards.
struct FrameCase {
  const char* name;
  std::optional<Value> stored;  // committed before the frame
  std::function<void(KeyValueStore&)> frame;
  std::optional<Value> expected;
};

TEST(SqliteStore, AFrameCommitsTheLastChangeOfEachKey) {
  const std::vector<FrameCase> cases = {
      {"several sets", std::nullopt,
       [](KeyValueStore& s) {
         s.SetInt("k", 1);
         s.SetInt("k", 2);
         s.SetInt("k", 3);
       },
       Value(3)},
      {"delete of a stored key", Value(5), [](KeyValueStore& s) { s.DeleteKey("k"); }, std::nullopt},
      {"set then delete", Value(5),
       [](KeyValueStore& s) {
         s.SetInt("k", 6);
         s.DeleteKey("k");
       },
       std::nullopt},
      {"delete then set", Value(5),
       [](KeyValueStore& s) {
         s.DeleteKey("k");
         s.SetInt("k", 7);
       },
       Value(7)},
      {"new key set then deleted", std::nullopt,
       [](KeyValueStore& s) {
         s.SetInt("k", 1);
         s.DeleteKey("k");
       },
       std::nullopt},
      {"type change", Value(5), [](KeyValueStore& s) { s.SetString("k", "five"); },
       Value(std::string("five"))},
      {"back to the stored value", Value(5),
       [](KeyValueStore& s) {
         s.SetInt("k", 6);
         s.SetInt("k", 5);
       },
       Value(5)},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    // A separate store writes the starting value and commits it by closing, so its batch does not
    // count in the statistics checked below.
    if (c.stored) {
      SqliteStore s(folder.path());
      Set(s, "k", *c.stored);
    }
    {
      SqliteStore s(folder.path());
      // Gives the frame a real change even where "k" ends as it began, as in 5, 6, 5. Without it
      // those cases might hand over nothing and the count of one would not hold.
      s.SetInt("other", 1);
      c.frame(s);
      s.EndFrame();
      EXPECT_EQ(s.Stats().handedOver, 1u) << "one frame is one batch";
      s.Flush();
    }
    SqliteStore s(folder.path());
    const std::optional<Value> got = Find(s, "k");
    // Passes when both are absent or both hold the same value. The order of the tests keeps an
    // empty optional from being dereferenced.
    EXPECT_TRUE(got.has_value() == c.expected.has_value() && (!got || SameValue(*got, *c.expected)))
        << Describe(got) << " vs " << Describe(c.expected);
    EXPECT_EQ(s.GetInt("other"), 1);
  }
}

TEST(SqliteStore, FramesWithoutChangesHandOverNothing) {
  TempFolder folder;
  {
    SqliteStore s(folder.path());
    s.SetInt("coins", 10);
  }
  SqliteStore s(folder.path());
  s.EndFrame();  // loading the file is no change
  // Sets the value already loaded from the file, which must not count as a change; nor may
  // deleting a key that does not exist.
  s.SetInt("coins", 10);
  s.EndFrame();
  s.DeleteKey("absent");
  s.EndFrame();
  EXPECT_EQ(s.Stats().handedOver, 0u);
  s.SetInt("coins", 11);
  s.EndFrame();
  // The change to 11 went out with the EndFrame before, so this one must leave the count at 1.
  s.EndFrame();
  EXPECT_EQ(s.Stats().handedOver, 1u);
}

TEST(SqliteStore, FlushReturnsOnceEverythingIsCommitted) {
  TempFolder folder;
  SqliteStore s(folder.path());
  for (int frame = 0; frame < 50; ++frame) {
    // The last frame is number 49, so k0 to k19 all end at 49. With "last" added, the table must
    // hold 21 rows.
    for (int i = 0; i < 20; ++i) s.SetInt(Key(i), frame);
    s.EndFrame();
  }
  s.SetInt("last", 1);  // this frame is not ended yet: Flush hands it over too
  s.Flush();
  // Takes one copy of the counters, so both sides of the comparison come from the same moment.
  const SqliteStoreStats stats = s.Stats();
  EXPECT_EQ(stats.committed, stats.handedOver);
  RawDb other(StoreFile(folder));
  EXPECT_EQ(other.Rows("SELECT value FROM entries WHERE key = 'k19'"),
            (std::vector<std::vector<std::string>>{{"49"}}));
  EXPECT_EQ(other.Rows("SELECT count(*) FROM entries"), (std::vector<std::vector<std::string>>{{"21"}}));
}

TEST(SqliteStore, UsesItsOwnFileInWalModeAndLeavesOtherFilesAlone) {
  TempFolder folder;
  testing::WriteBytes(folder / "db", "someone else's file");
  {
    SqliteStore s(folder.path());
    // The name is written out instead of using kSqliteStoreFileName, so changing that constant
    // fails here.
    EXPECT_EQ(s.FilePath(), folder / "purrmerge.sqlite3");
    s.SetInt("coins", 3);
    s.Flush();
    // WAL mode is recorded in the database file, so a separate connection can report it.
    EXPECT_EQ(RawDb(s.FilePath()).Rows("PRAGMA journal_mode"),
              (std::vector<std::vector<std::string>>{{"wal"}}));
  }
  EXPECT_EQ(testing::ReadBytes(folder / "db"), "someone else's file");
  EXPECT_EQ(SqliteStore(folder.path()).GetInt("coins"), 3);
}

TEST(SqliteStore, CreatesAMissingFolder) {
  TempFolder folder;
  const fs::path nested = folder / "not" / "yet" / "there";
  {
    SqliteStore s(nested);
    EXPECT_TRUE(s.IsPersistent());
    s.SetInt("coins", 3);
  }
  EXPECT_EQ(SqliteStore(nested).GetInt("coins"), 3);
}

TEST(SqliteStore, KeepsChangesAndRetriesWhileAnotherConnectionHoldsTheWriteLock) {
  // Declared first, so it captures from before the first store opens until after the last one has
  // closed.
  LogCapture logs;
  TempFolder folder;
  const std::string secret = "token-5f1e-secret";
  {
    SqliteStore s(folder.path());
    s.SetInt("before", 1);
    // Puts "before" on disk and lets the writer finish its commit. RawDb sets no busy timeout, so
    // BEGIN IMMEDIATE would fail at once if it met a write in progress.
    s.Flush();

    RawDb other(StoreFile(folder));
    // Takes the write lock immediately, without having to write anything.
    other.Exec("BEGIN IMMEDIATE");
    s.SetString("during", secret);
    const auto handOverStart = std::chrono::steady_clock::now();
    s.EndFrame();
    EXPECT_LT(std::chrono::steady_clock::now() - handOverStart, 100ms) << "EndFrame waited for the disk";

    const auto flushStart = std::chrono::steady_clock::now();
    s.Flush();  // cannot succeed while the lock is held, and must not hang
    EXPECT_LT(std::chrono::steady_clock::now() - flushStart, 5s);
    EXPECT_EQ(s.GetString("during"), secret);
    // The batch is still waiting: it was handed over but is not counted as committed.
    EXPECT_LT(s.Stats().committed, s.Stats().handedOver);
    EXPECT_GE(s.Stats().failedCommits, 1u);
    EXPECT_TRUE(logs.Has(spdlog::level::err, {"could not save"}));

    other.Exec("ROLLBACK");
    // Nobody asks again: the writer retries by itself.
    EXPECT_TRUE(WaitFor([&] { return s.Stats().committed == s.Stats().handedOver; }));
  }
  SqliteStore s(folder.path());
  EXPECT_EQ(s.GetString("during"), secret);
  EXPECT_EQ(s.GetInt("before"), 1);
  EXPECT_FALSE(logs.Mentions(secret)) << "a value reached the log";
}

TEST(SqliteStore, CheckpointsKeepTheLogSmallWhileFramesRun) {
  TempFolder folder;
  SqliteStoreOptions options;
  options.checkpointPages = 16;
  // += appends to the file name itself, where / would add a path component. SQLite names its log
  // this way.
  const fs::path wal = fs::path(StoreFile(folder)) += "-wal";
  SqliteStore s(folder.path(), options);
  // With about 103 bytes in each of 50 values, a frame rewrites some 5 KB, more than one 4096-byte
  // page.
  const std::string padding(100, 'p');
  for (int frame = 0; frame < 400; ++frame) {
    for (int i = 0; i < 50; ++i) s.SetString(Key(i), padding + std::to_string(frame));
    s.EndFrame();
    // One transaction per frame, as at a real frame rate.
    ASSERT_TRUE(WaitFor([&] { return s.Stats().committed == s.Stats().handedOver; }));
  }
  EXPECT_GT(s.Stats().checkpoints, 0u);
  // Every frame rewrites a few pages: without checkpoints the log would hold well over 1000 of them.
  EXPECT_LT(fs::file_size(wal), 100u * 4096u);
}

TEST(SqliteStore, AQuietWriterCheckpointsTheLogIntoTheFile) {
  TempFolder folder;
  // A separate folder keeps the copy away from the original's log.
  TempFolder copyFolder;
  SqliteStoreOptions options;
  // Far more pages than ten small entries can fill, so the log's size cannot trigger the
  // checkpoint and the idle delay has to.
  options.checkpointPages = 100000;
  options.idleCheckpointDelay = 50ms;
  SqliteStore s(folder.path(), options);
  for (int i = 0; i < 10; ++i) s.SetInt(Key(i), i);
  s.EndFrame();
  ASSERT_TRUE(WaitFor([&] { return s.Stats().checkpoints > 0; }));
  // The database file alone, without its log, now holds the entries.
  fs::copy_file(StoreFile(folder), copyFolder / "copy.sqlite3");
  RawDb copy(copyFolder / "copy.sqlite3");
  EXPECT_EQ(copy.Rows("SELECT count(*) FROM entries"), (std::vector<std::vector<std::string>>{{"10"}}));
}

}  // namespace
}  // namespace store
