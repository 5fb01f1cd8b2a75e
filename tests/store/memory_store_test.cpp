/*
 * Runs short scripts of sets and deletes against key-value stores and compares the outcome with
 * tables of expected results. One table asks for the same key as int, float and string, so that a
 * value of one type is seen not to answer for another. The other uses a small store that records
 * what the base class reports through OnChanged, the hook a disk-backed store would write from. A
 * new store is made for each row, so rows do not affect one another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/key_value_store.h"
#include "tests/store/store_test_support.h"

namespace store {
namespace {

using testing::Describe;
using testing::SameValue;

// The defaults differ from all values the cases store, so a result shows whether it came from the
// store or from the default.
constexpr std::int32_t kIntFallback = -7;
constexpr float kFloatFallback = -7.5f;
constexpr char kStringFallback[] = "fallback";

// After act, one key is asked for in all three types. At most one of the answers is the stored
// value; the others are the defaults, even when HasKey() is true.
struct TypedCase {
  const char* name;
  std::function<void(KeyValueStore&)> act;  // on key "k"
  bool present;
  std::int32_t asInt;
  float asFloat;
  std::string asString;
};

TEST(MemoryStore, TypedGetsAnswerTheStoredValueOrTheDefault) {
  const std::vector<TypedCase> cases = {
      {"absent key", [](KeyValueStore&) {}, false, kIntFallback, kFloatFallback, kStringFallback},
      {"int", [](KeyValueStore& s) { s.SetInt("k", 42); }, true, 42, kFloatFallback, kStringFallback},
      {"float", [](KeyValueStore& s) { s.SetFloat("k", 2.5f); }, true, kIntFallback, 2.5f, kStringFallback},
      {"numeric text stays text", [](KeyValueStore& s) { s.SetString("k", "42"); }, true, kIntFallback,
       kFloatFallback, "42"},
      {"empty string is a value", [](KeyValueStore& s) { s.SetString("k", ""); }, true, kIntFallback,
       kFloatFallback, ""},
      {"whole float is no int", [](KeyValueStore& s) { s.SetFloat("k", 3.0f); }, true, kIntFallback, 3.0f,
       kStringFallback},
      {"set of another type replaces the type",
       [](KeyValueStore& s) {
         s.SetInt("k", 1);
         s.SetString("k", "one");
       },
       true, kIntFallback, kFloatFallback, "one"},
      {"deleted key",
       [](KeyValueStore& s) {
         s.SetInt("k", 1);
         s.DeleteKey("k");
       },
       false, kIntFallback, kFloatFallback, kStringFallback},
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStore s;
    c.act(s);
    EXPECT_EQ(s.HasKey("k"), c.present);
    EXPECT_EQ(s.GetInt("k", kIntFallback), c.asInt);
    // Exact comparison works here because 2.5, 3.0 and -7.5 have exact binary forms.
    EXPECT_EQ(s.GetFloat("k", kFloatFallback), c.asFloat);
    EXPECT_EQ(s.GetString("k", kStringFallback), c.asString);
  }
}

// Exposes what the base class reports as changes, as a disk-backed store would record them.
class RecordingStore final : public KeyValueStore {
 public:
  std::vector<std::pair<std::string, std::optional<Value>>> changes;

  void Load(std::map<std::string, Value, std::less<>> entries) { Preload(std::move(entries)); }

 protected:
  // A null value means the key was deleted and is recorded as nullopt. Other values are copied, so
  // a record stays as it was when a later set replaces the entry.
  void OnChanged(const std::string& key, const Value* value) override {
    changes.emplace_back(key, value ? std::optional<Value>(*value) : std::nullopt);
  }
};

struct ChangeCase {
  const char* name;
  std::function<void(KeyValueStore&)> act;
  std::vector<std::pair<std::string, std::optional<Value>>> expected;
};

TEST(MemoryStore, ReportsEveryActualChangeAndNothingElse) {
  // NaN is not equal to itself, so a store comparing with == would report the second set as a
  // change. Zero is the opposite case: 0.0 == -0.0 holds, yet the table expects two changes.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<ChangeCase> cases = {
      {"same value twice",
       [](KeyValueStore& s) {
         s.SetInt("a", 1);
         s.SetInt("a", 1);
       },
       {{"a", Value(1)}}},
      {"same number as another type",
       [](KeyValueStore& s) {
         s.SetInt("a", 1);
         s.SetFloat("a", 1.0f);
       },
       {{"a", Value(1)}, {"a", Value(1.0f)}}},
      {"negative zero over zero",
       [](KeyValueStore& s) {
         s.SetFloat("a", 0.0f);
         s.SetFloat("a", -0.0f);
       },
       {{"a", Value(0.0f)}, {"a", Value(-0.0f)}}},
      {"same NaN twice",
       [nan](KeyValueStore& s) {
         s.SetFloat("a", nan);
         s.SetFloat("a", nan);
       },
       {{"a", Value(nan)}}},
      {"delete of an absent key", [](KeyValueStore& s) { s.DeleteKey("a"); }, {}},
      {"delete of a present key",
       [](KeyValueStore& s) {
         s.SetString("a", "x");
         s.DeleteKey("a");
       },
       {{"a", Value(std::string("x"))}, {"a", std::nullopt}}},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingStore s;
    c.act(s);
    // Stops here on a different count, because the loop uses one index for both lists.
    ASSERT_EQ(s.changes.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(s.changes[i].first, c.expected[i].first);
      const auto& got = s.changes[i].second;
      const auto& want = c.expected[i].second;
      // Two deletions match without a look at any value; the test of got comes before *got for
      // that reason. SameValue is used so that a recorded NaN can match the expected one.
      EXPECT_TRUE(got.has_value() == want.has_value() && (!got || SameValue(*got, *want)))
          << Describe(got) << " vs " << Describe(want);
    }
  }
}

TEST(MemoryStore, PreloadedEntriesAreReadableButNoChange) {
  RecordingStore s;
  s.Load({{"coins", Value(5)}, {"name", Value(std::string("Tom"))}});
  EXPECT_EQ(s.GetInt("coins"), 5);
  EXPECT_EQ(s.GetString("name"), "Tom");
  EXPECT_TRUE(s.changes.empty());
  // Loaded entries count as the current state, so setting 5 over a loaded 5 leaves nothing to
  // write.
  s.SetInt("coins", 5);  // equal to what was loaded
  EXPECT_TRUE(s.changes.empty());
}

}  // namespace
}  // namespace store
