// The translations behaviour in a small scene: the start-up with each stored language, the
// selector, a table that is missing or cut short, a data folder that keeps no copy, and the
// texts the game writes while it runs.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/app/wall_clock.h"
#include "platform/engine/audio.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/widgets.h"
#include "scene/game_components.h"
#include "scene/scene_loader.h"
#include "ui/navigation.h"
#include "ui/translations.h"

namespace {

using nlohmann::json;

// The first row names the languages, and those names, not the selector's captions, are what
// CurrentTranslation stores. The English column is the key of a row. A text that fits a pattern is
// translated too: "Level: 3" fits "Level: {0}", so in Thai the 3 is carried over into "เลเวล: 3".
constexpr const char* kTable =
    "English,Vietnamese,Indonesian,Thai\n"
    "E1,V1,I1,T1\n"
    "Hint,Gợi ý,Petunjuk,คำใบ้\n"
    "NOT ENOUGH MONEY,KHÔNG ĐỦ XU,KOIN TIDAK CUKUP,เหรียญไม่พอ\n"
    "Level: {0},Cấp: {0},Level: {0},เลเวล: {0}\n";

// Untouched has the same text as Label but is missing from txts, so a translation that reached
// beyond the listed paths would show there. The selector begins at 2, a value that tells a
// selector left alone from one set to 0 for English.
json Scene() {
  return json::parse(R"({
  "templates": [],
  "objects": [
    {"name": "Systems", "children": [
      {"name": "Translations", "components": [{"type": "Translations",
        "txts": ["Canvas/Label", "Canvas/Dynamic"], "hints": ["Canvas/Field"], "languagesDd": "Canvas/Selector"}]},
      {"name": "Navigation", "components": [{"type": "Navigation", "fader": "Canvas/Fader",
        "notificationPopUp": "Canvas/Message", "notificationText": "Canvas/Message/Text"}]}
    ]},
    {"name": "Canvas", "children": [
      {"name": "Fader", "active": false},
      {"name": "Label", "components": [{"type": "Text", "text": "E1"}]},
      {"name": "Dynamic", "components": [{"type": "Text", "text": "Level: 3"}]},
      {"name": "Untouched", "components": [{"type": "Text", "text": "E1"}]},
      {"name": "Field", "components": [{"type": "InputField", "placeholder": "Hint"}]},
      {"name": "Selector", "components": [{"type": "Dropdown",
        "options": ["English", "Tiếng Việt", "Bahasa Indonesia", "ภาษาไทย"], "value": 2}]},
      {"name": "Message", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]}
    ]}
  ]})");
}

// The members stand in for the running program around one scene. services_ points at the store,
// the audio and the clock, so they are declared before scene_ and outlive it. The store also
// survives a second Start(), which makes that call behave like the next launch of the game.
class TranslationsTest : public ::testing::Test {
 protected:
  TranslationsTest() {
    std::filesystem::create_directories(packed_);
    std::filesystem::create_directories(data_);
    WriteTable(kTable);
    services_.store = &store_;
    services_.audio = &audio_;
    services_.wallClock = &wallClock_;
    services_.streamingAssetsDir = packed_;
    services_.dataDir = data_;
    // The loader finds component types such as "Translations" by name in this registry, so it is
    // filled before the first Start().
    scene::RegisterGameComponents(registry_);
  }
  ~TranslationsTest() override {
    // The scene goes first, while the folders it was started with still exist.
    scene_.reset();
    // Gives the owner full rights again, since entries cannot be removed from a folder that is not
    // writable.
    std::filesystem::permissions(data_, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(root_);
  }

  void WriteTable(const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the whole table is on
    // disk before a following Start(). Opening it truncates an earlier table, and binary mode
    // keeps the line ends as written.
    std::ofstream(packed_ / "Translations.bytes", std::ios::binary) << text;
  }

  // Ends the running scene before loading the next one. A failed ASSERT leaves only this function,
  // not the test that called it; load errors are reported one by one without stopping.
  void Start() {
    scene_.reset();
    auto loaded = scene::LoadScene(Scene(), services_, registry_);
    ASSERT_TRUE(loaded.scene);
    for (const auto& e : loaded.errors) ADD_FAILURE() << e;
    scene_ = std::move(loaded.scene);
    scene_->Begin();
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene_->Step(1.0 / 60);
  }
  std::string Shown(const std::string& path) { return Find(path).GetComponent<engine::Text>()->text; }
  // The path must exist, since the result is dereferenced unchecked. References obtained here end
  // with the scene, so they have to be fetched again after another Start().
  engine::GameObject& Find(const std::string& path) { return *scene_->Find(path); }
  engine::Dropdown& selector() { return *Find("Canvas/Selector").GetComponent<engine::Dropdown>(); }
  std::string hint() { return Find("Canvas/Field").GetComponent<engine::InputField>()->placeholder; }

  // The test's name keeps tests that run at the same time in separate processes out of each
  // other's folders. Asking for the current test works here because the fixture is built while its
  // test is running.
  std::filesystem::path root_ =
      std::filesystem::temp_directory_path() /
      ("purrmerge-translations-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Both are derived from root_, so they have to stay declared after it: members are initialised
  // in the order of declaration.
  std::filesystem::path packed_ = root_ / "streaming", data_ = root_ / "data";
  store::MemoryStore store_;
  engine::Audio audio_;
  engine::ManualWallClock wallClock_{1'700'000'000};
  engine::Services services_;
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::Scene> scene_;
};

TEST_F(TranslationsTest, TheStoredLanguageIsAppliedAtTheStartAndTheSelectorFollows) {
  struct Case {
    const char* stored;
    const char* label;
    const char* dynamic;
    const char* hint;
    std::int32_t selector;
  };
  // The selector's value is the language's column counted from zero: Vietnamese is 1, Thai 3.
  // German has no column, so the 2 from the scene remains.
  const Case cases[] = {
      {nullptr, "E1", "Level: 3", "Hint", 0},  // nothing stored: English
      {"Thai", "T1", "เลเวล: 3", "คำใบ้", 3},
      {"Vietnamese", "V1", "Cấp: 3", "Gợi ý", 1},
      // Not a language of the table: nothing is translated and the selector keeps its value.
      {"German", "E1", "Level: 3", "Hint", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "nothing stored");
    // All cases share one store, so the name left by the case before is removed; otherwise the
    // case without a stored language would not start empty.
    store_.DeleteKey("CurrentTranslation");
    if (c.stored) store_.SetString("CurrentTranslation", c.stored);
    Start();
    EXPECT_EQ(Shown("Canvas/Label"), c.label);
    EXPECT_EQ(Shown("Canvas/Dynamic"), c.dynamic);
    EXPECT_EQ(hint(), c.hint);
    EXPECT_EQ(Shown("Canvas/Untouched"), "E1") << "only the listed labels";
    EXPECT_EQ(selector().value(), c.selector);
  }
  EXPECT_EQ(store_.GetString("CurrentTranslation"), "German") << "an unknown name is left as it was";
}

TEST_F(TranslationsTest, TheSelectorSwitchesTheLabelsAndWhatTheGameWritesAfterwards) {
  Start();
  auto& nav = *Find("Systems/Navigation").GetComponent<Navigation>();
  // Column 3 is Thai. The labels and the stored name are checked without a frame in between, so
  // the switch must be done when SetValue() returns.
  selector().SetValue(3);
  EXPECT_EQ(Shown("Canvas/Label"), "T1");
  EXPECT_EQ(store_.GetString("CurrentTranslation"), "Thai");
  nav.NotificationPopUp("NOT ENOUGH MONEY");
  Frames(2);
  EXPECT_EQ(Shown("Canvas/Message/Text"), "เหรียญไม่พอ");
  // "E1" is itself a key, with "T1" in the Thai column, so a translated argument would show up
  // here as "T1".
  EXPECT_EQ(services_.Formatted("Level: {0}", {"E1"}), "เลเวล: E1") << "arguments stay as they are";
  EXPECT_EQ(services_.Localized("Level: 9"), "เลเวล: 9");
  selector().SetValue(0);
  // The label showed "T1" before this switch, so returning to English has to bring back the
  // original text, not look up the one on display.
  EXPECT_EQ(Shown("Canvas/Label"), "E1");
  EXPECT_EQ(services_.Localized("NOT ENOUGH MONEY"), "NOT ENOUGH MONEY");
  EXPECT_EQ(store_.GetString("CurrentTranslation"), "English");
}

TEST_F(TranslationsTest, ABrokenOrMissingTableLeavesTheLabelsAsTheyAre) {
  store_.SetString("CurrentTranslation", "Thai");
  // A short row stops the reading and the start: no language is applied.
  WriteTable("English,Vietnamese,Indonesian,Thai\nE1,V1,I1,T1\nE2,V2\n");
  Start();
  EXPECT_EQ(Shown("Canvas/Label"), "E1");
  auto* t = Find("Systems/Translations").GetComponent<Translations>();
  // The header is not counted: of the two rows below it, the one for E1 has four fields and is
  // kept, while "E2,V2" has two and ends the reading.
  EXPECT_EQ(t->englishTranslation.size(), 1u) << "the rows before the short one were read";
  EXPECT_EQ(services_.Localized("E1"), "E1");

  // No table: an empty copy, no rows; choosing a language still stores its name.
  std::filesystem::remove(packed_ / "Translations.bytes");
  Start();
  EXPECT_EQ(Shown("Canvas/Label"), "E1");
  EXPECT_TRUE(std::filesystem::exists(data_ / "db"));
  // The copy must be there but hold no bytes, although the first start in this test had a table.
  EXPECT_EQ(std::filesystem::file_size(data_ / "db"), 0u);
  selector().SetValue(1);
  EXPECT_EQ(Shown("Canvas/Label"), "E1");
  EXPECT_EQ(store_.GetString("CurrentTranslation"), "Vietnamese");
}

TEST_F(TranslationsTest, TheTableIsKeptAsALocalCopyAndReadEvenWhenNoCopyCanBeKept) {
  store_.SetString("CurrentTranslation", "Indonesian");
  Start();
  auto* t = Find("Systems/Translations").GetComponent<Translations>();
  EXPECT_EQ(t->realPath, (data_ / "db").string());
  // Despite its name, this field holds the path of the copy and not the table's content.
  EXPECT_EQ(t->text, t->realPath);
  std::ifstream copy(data_ / "db");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(copy)), {}), kTable);

  // A data folder that takes no file (a read-only folder; root ignores that, so a folder
  // stands where the copy would go).
  scene_.reset();
  // The file has to go first, because a folder cannot be created under a name that a regular file
  // holds.
  std::filesystem::remove(data_ / "db");
  // The inner folder keeps "db" from being empty, so a plain remove before copying would not clear
  // the way either.
  std::filesystem::create_directories(data_ / "db" / "in-the-way");
  Start();
  EXPECT_EQ(Shown("Canvas/Label"), "I1") << "the packed table is read instead";
}

TEST_F(TranslationsTest, TheTestLanguageShowsEveryListedTextLongerAndIsNeverStored) {
  // Set before Start() so that the start already sees it; it then wins over the stored Vietnamese.
  services_.pseudoLocale = true;
  store_.SetString("CurrentTranslation", "Vietnamese");
  Start();
  EXPECT_EQ(Shown("Canvas/Label"), config::PseudoLocalize("E1"));
  // The expected text is built from the pattern, not from "Level: 3": the pattern is lengthened
  // first, then its three characters "{0}" give way to the 3. This also requires the lengthening
  // to leave "{0}" intact, since replace() throws when find() does not succeed.
  EXPECT_EQ(
      Shown("Canvas/Dynamic"),
      config::PseudoLocalize("Level: {0}").replace(config::PseudoLocalize("Level: {0}").find("{0}"), 3, "3"));
  EXPECT_EQ(hint(), config::PseudoLocalize("Hint"));
  EXPECT_EQ(services_.Localized("NOT ENOUGH MONEY"), config::PseudoLocalize("NOT ENOUGH MONEY"));
  EXPECT_EQ(store_.GetString("CurrentTranslation"), "Vietnamese");
}

}  // namespace
