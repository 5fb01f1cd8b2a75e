// The translations table on its own: the lookup by value, the patterns for texts the game
// builds, the test language and the reading of the table's CSV.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/translation_table.h"

namespace {

using config::Language;
using config::TranslationTable;

TranslationTable Table(std::vector<config::TranslationRow> rows) { return TranslationTable(std::move(rows)); }

// Translate is not told which language the label is in. Each result is fed back as the next input,
// so the row has to be found again from the Indonesian and then the Thai text.
TEST(TranslationTable, ALabelMovesBetweenLanguagesByItsText) {
  const TranslationTable table = Table({{"E1", "V1", "I1", "T1"}, {"E2", "V2", "I2", "T2"}});
  std::string shown = "E1";
  shown = table.Translate(shown, Language::Indonesian);
  EXPECT_EQ(shown, "I1");
  shown = table.Translate(shown, Language::Thai);
  EXPECT_EQ(shown, "T1");
  shown = table.Translate(shown, Language::English);
  EXPECT_EQ(shown, "E1");
  EXPECT_EQ(table.Translate("not in the table", Language::Thai), "not in the table");
}

// With "Both", a search row by row would meet the Thai entry of the first row and give "I1"; the
// expected "I2" needs the English column searched through before the Thai one.
TEST(TranslationTable, TheFirstRowAndTheFirstColumnDecide) {
  struct Case {
    const char* what;
    std::vector<config::TranslationRow> rows;
    const char* shown;
    Language to;
    const char* expected;
  };
  const Case cases[] = {
      {"the same text in two rows of one column: the first row wins",
       {{"Same", "V1", "I1", "T1"}, {"Same", "V2", "I2", "T2"}},
       "Same",
       Language::Vietnamese,
       "V1"},
      {"an English entry of one row and a Thai entry of another: the English row decides",
       {{"E1", "V1", "I1", "Both"}, {"Both", "V2", "I2", "T2"}},
       "Both",
       Language::Indonesian,
       "I2"},
      {"a row with no entry in the language asked for keeps the text",
       {{"E1", "", "I1", "T1"}},
       "E1",
       Language::Vietnamese,
       "E1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Table(c.rows).Translate(c.shown, c.to), c.expected);
  }
}

TEST(TranslationTable, PatternsTranslateTheTextsTheGameBuildsAndTheirParts) {
  const TranslationTable table = Table({
      {"Level: {0}", "Cấp: {0}", "Level: {0}", "เลเวล: {0}"},
      {"You have recieved {0}", "Bạn đã nhận được {0}", "Kamu mendapat {0}", "คุณได้รับ: {0}"},
      {"{0} iPhone pieces", "{0} mảnh iPhone", "{0} keping iPhone", "ชิ้นส่วน iPhone {0} ชิ้น"},
      {"Goal {0}: {1} Cash", "Mục tiêu {0}: {1} Cash", "Target {0}: {1} Cash", "เป้าหมาย {0}: {1} Cash"},
      {"Goal {0}: {1} more Cash", "Mục tiêu {0}: thêm {1} Cash", "Target {0}: {1} Cash lagi",
       "เป้าหมาย {0}: อีก {1} Cash"},
      {"Congratulations! User ID {0} just redeemed {1}", "V {0} {1}", "I {0} {1}", "ผู้ใช้ {0} แลก {1}"},
      {"{0}{1}", "{1}{0}", "{0}{1}", "{0}{1}"},
      {"{0} Cash", "{0} Cash", "{0} Cash", "{0} Cash"},
  });
  struct Case {
    const char* shown;
    Language to;
    const char* expected;
  };
  const Case cases[] = {
      {"Level: 4", Language::Thai, "เลเวล: 4"},
      {"เลเวล: 4", Language::Vietnamese, "Cấp: 4"},
      // The part in the placeholder is a table text too.
      {"You have recieved 2 iPhone pieces", Language::Vietnamese, "Bạn đã nhận được 2 mảnh iPhone"},
      {"Bạn đã nhận được 2 mảnh iPhone", Language::English, "You have recieved 2 iPhone pieces"},
      // Both goal patterns match "200 more": the one with more fixed text is the right one.
      {"Goal 2: 200 more Cash", Language::Vietnamese, "Mục tiêu 2: thêm 200 Cash"},
      {"Goal 1: 100 Cash", Language::Indonesian, "Target 1: 100 Cash"},
      {"Target 2: 200 Cash lagi", Language::English, "Goal 2: 200 more Cash"},
      // A Thai goal card is not taken for the English "{0} Cash" holding Thai words: the most
      // specific pattern wins whatever its column.
      {"เป้าหมาย 2: อีก 200 Cash", Language::English, "Goal 2: 200 more Cash"},
      {"เป้าหมาย 1: 100 Cash", Language::Vietnamese, "Mục tiêu 1: 100 Cash"},
      {"150 Cash", Language::Thai, "150 Cash"},
      {"Congratulations! User ID 42 just redeemed 10 iPhone pieces", Language::Thai,
       "ผู้ใช้ 42 แลก ชิ้นส่วน iPhone 10 ชิ้น"},
      // Every placeholder holds something; two side by side make no pattern at all.
      {"Level: ", Language::Thai, "Level: "},
      {"ab", Language::Vietnamese, "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(table.Translate(c.shown, c.to), c.expected);
  }
}

// Unlike Translate, which also translates the part in a placeholder, Format puts its arguments in
// unchanged; the Spin row is there so that a translated argument would show as "Quay".
TEST(TranslationTable, FormatFillsTheTranslatedPatternWithTheArgumentsAsTheyAre) {
  const TranslationTable table =
      Table({{"Current account\n({0})", "Tài khoản hiện tại\n({0})", "I ({0})", "T ({0})"},
             {"Spin", "Quay", "Putar", "หมุน"}});
  // An account the player named "Spin" stays "Spin".
  EXPECT_EQ(table.Format("Current account\n({0})", {"Spin"}, Language::Vietnamese),
            "Tài khoản hiện tại\n(Spin)");
  // A pattern without a row is filled as given, and a placeholder without an argument, {1} below,
  // stays in the text.
  EXPECT_EQ(table.Format("Not a row {0}", {"x"}, Language::Thai), "Not a row x");
  EXPECT_EQ(table.Format("{0} and {1}", {"one"}, Language::English), "one and {1}");
}

TEST(TranslationTable, TheTestLanguageIsLongerAndAccentedAndKeepsPlaceholdersAndTags) {
  const std::string pseudo = config::PseudoLocalize("Collect <color=orange>{0}</color> more");
  EXPECT_EQ(pseudo.front(), '[');
  EXPECT_EQ(pseudo.back(), ']');
  EXPECT_NE(pseudo.find("<color=orange>{0}</color>"), std::string::npos) << pseudo;
  EXPECT_EQ(pseudo.find("Collect"), std::string::npos) << "letters accented: " << pseudo;
  // Counted in characters: "Settings" is 8; 40 % more is 4, and the brackets.
  const std::string settings = config::PseudoLocalize("Settings");
  std::size_t characters = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so leaving them out counts an accented
  // letter once. For "Settings", 40 % of 8 is 3.2, rounded up to 4.
  for (unsigned char c : settings) characters += (c & 0xC0) != 0x80 ? 1 : 0;
  EXPECT_EQ(characters, 8u + 4u + 2u) << settings;
  // The test language is a column of its own, found by value like the others.
  const TranslationTable table = Table({{"Settings", "Cài đặt", "Pengaturan", "ตั้งค่า"}});
  // The pseudo text is made from the English entry, so the Vietnamese label leads to the same
  // string as "Settings" does.
  EXPECT_EQ(table.Translate("Cài đặt", Language::Pseudo), settings);
  EXPECT_EQ(table.Translate(settings, Language::Thai), "ตั้งค่า");
}

TEST(TranslationRows, TheHeaderIsSkippedAndAShortRowStopsTheReading) {
  // The quoted line break stays inside its field, so these four physical lines give the header and
  // two rows. The fifth field, extra, does not make its row fail.
  const config::TableText full = config::ReadTranslationRows(
      "English,Vietnamese,Indonesian,Thai\n"
      "\"One, two\",\"Một, hai\",\"Satu, dua\",\"หนึ่ง, สอง\"\n"
      "\"Line\nbreak\",V,I,T,extra\n");
  ASSERT_TRUE(full.complete) << full.problem;
  ASSERT_EQ(full.rows.size(), 2u);
  EXPECT_EQ(full.rows[0][3], "หนึ่ง, สอง");
  EXPECT_EQ(full.rows[1][0], "Line\nbreak");

  // The header "h" has one field and is not held to the four that a row needs. Reading ends at E2,
  // so the complete E3 row is not returned.
  const config::TableText cut = config::ReadTranslationRows("h\nE1,V1,I1,T1\nE2,V2\nE3,V3,I3,T3\n");
  EXPECT_FALSE(cut.complete);
  ASSERT_EQ(cut.rows.size(), 1u) << "what came before the short row is kept";
  // The header counts as row 1, so the E2 row is row 3.
  EXPECT_NE(cut.problem.find("row 3"), std::string::npos) << cut.problem;

  EXPECT_TRUE(config::ReadTranslationRows("").rows.empty());
}

}  // namespace
