// The translations table the game ships: every row complete, every text in one row only (so a
// label always comes back to its own row), and every text of the shipped scene in it.
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/translation_table.h"

namespace {

const std::string kAssets = PURRMERGE_SOURCE_ASSETS;

std::string Read(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

config::TableText ShippedRows() {
  return config::ReadTranslationRows(Read(kAssets + "/streaming/Translations.bytes"));
}

// Amounts as the game abbreviates them ("+1.95M", "0/1500", "12QT") and multipliers ("x2"):
// figures, not words.
bool IsAmount(const std::string& text) {
  static const std::regex amount(R"(x[0-9]+|[+\-]?[0-9.,/: ]*(K|M|B|T|Q|QT|S|SEP|O|N|D)?)");
  return std::regex_match(text, amount);
}

void CollectTexts(const nlohmann::json& node, const std::string& path,
                  std::vector<std::pair<std::string, std::string>>& out) {
  const std::string here = path.empty() ? node.value("name", "") : path + "/" + node.value("name", "");
  for (const auto& component : node.value("components", nlohmann::json::array())) {
    if (component.value("type", "") == "Text") out.emplace_back(here, component.value("text", ""));
    if (component.value("type", "") == "InputField")
      out.emplace_back(here, component.value("placeholder", ""));
  }
  for (const auto& child : node.value("children", nlohmann::json::array())) CollectTexts(child, here, out);
}

TEST(ShippedTranslations, EveryRowHasFourTextsAndEveryTextComesBackToItsOwnRow) {
  const config::TableText read = ShippedRows();
  ASSERT_TRUE(read.complete) << read.problem;
  ASSERT_GT(read.rows.size(), 100u);
  for (const config::TranslationRow& row : read.rows)
    for (const std::string& text : row) EXPECT_FALSE(text.empty()) << row[0];
  const config::TranslationTable table(read.rows);
  for (std::size_t c = 0; c < config::kLanguages; ++c) {
    const auto language = static_cast<config::Language>(c);
    for (std::size_t k = 0; k < table.size(); ++k) {
      const std::string& text = table.Column(language).at(k);
      // Found in another row first, a label showing it would switch to that row's words.
      EXPECT_EQ(table.RowOf(text), k)
          << config::LanguageName(language) << " \"" << text << "\" of the row of \""
          << table.Column(config::Language::English)[k] << "\"";
    }
  }
}

TEST(ShippedTranslations, EveryWordTheSceneShowsIsInTheTable) {
  const config::TranslationTable table(ShippedRows().rows);
  const nlohmann::json scene = nlohmann::json::parse(Read(kAssets + "/scenes/game.json"));
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& object : scene["objects"]) CollectTexts(object, "", texts);
  ASSERT_GT(texts.size(), 100u);
  for (const auto& [path, text] : texts) {
    if (text.empty() || IsAmount(text)) continue;
    // A text the table holds, or one of its patterns matches, comes out changed in the test
    // language.
    EXPECT_NE(table.Translate(text, config::Language::Pseudo), text) << path << ": \"" << text << "\"";
  }
}

TEST(ShippedTranslations, EveryCatKindIsTranslated) {
  // The shop's rows and the new-cat pop-up show the kind names of the catalogue.
  const config::TranslationTable table(ShippedRows().rows);
  const nlohmann::json cats = nlohmann::json::parse(Read(kAssets + "/catalogue/cats.json"));
  ASSERT_EQ(cats["cats"].size(), 52u);
  for (const auto& cat : cats["cats"]) {
    const std::string kind = cat["tag"];
    EXPECT_NE(table.Translate(kind, config::Language::Thai), kind) << kind;
    EXPECT_NE(table.Translate(kind, config::Language::Vietnamese), kind) << kind;
  }
}

}  // namespace
