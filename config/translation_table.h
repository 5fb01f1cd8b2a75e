#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace config {

// The languages of the translations table in its column order. The test language comes last:
// it is made from the English column, not read from the table.
enum class Language : int { English = 0, Vietnamese = 1, Indonesian = 2, Thai = 3, Pseudo = 4 };
inline constexpr std::size_t kTableLanguages = 4;
inline constexpr std::size_t kLanguages = 5;

// The name a language is stored under ("English", ..., "Pseudo").
const char* LanguageName(Language language);

// One row of the table: the same text in English, Vietnamese, Indonesian and Thai.
using TranslationRow = std::array<std::string, kTableLanguages>;

// The translations, looked up by value. A text is found in the first column, in the order
// English, Vietnamese, Indonesian, Thai, test language, that holds it exactly, at its first
// row there; its translation is that row's entry in the language asked for. Rows whose texts
// hold placeholders ("Level: {0}") are also patterns: a text no row holds exactly is matched
// against them, and the parts in the placeholders are translated in turn.
class TranslationTable {
 public:
  TranslationTable() = default;
  explicit TranslationTable(std::vector<TranslationRow> rows);

  std::size_t size() const { return columns_[0].size(); }
  // Every row's text in `language`, in table order.
  const std::vector<std::string>& Column(Language language) const {
    return columns_[static_cast<std::size_t>(language)];
  }
  // The row holding `text` exactly, as the lookup by value finds it.
  std::optional<std::size_t> RowOf(std::string_view text) const;
  // `text` in `to`: the exact row's entry, else the most specific pattern's with its parts
  // translated, else `text` unchanged.
  std::string Translate(std::string_view text, Language to) const;
  // The row of `pattern` in `to`, placeholders filled with `args` as they are; the pattern
  // itself, filled, when the table does not hold it.
  std::string Format(std::string_view pattern, const std::vector<std::string>& args, Language to) const;

 private:
  struct Pattern {
    std::size_t column = 0, row = 0;
    // The texts around the placeholders (one more than `slots`) and the placeholders' numbers.
    std::vector<std::string> literals;
    std::vector<int> slots;
    std::size_t literalChars = 0;
  };
  std::string Translate(std::string_view text, Language to, int depth) const;
  std::optional<std::string> ByPattern(std::string_view text, Language to, int depth) const;
  static std::optional<Pattern> ParsePattern(const std::string& text);
  static bool Match(const Pattern& p, std::string_view text, std::vector<std::string>& captures);

  std::array<std::vector<std::string>, kLanguages> columns_;
  std::unordered_map<std::string, std::size_t> rowOf_;
  std::vector<Pattern> patterns_;
};

// `english` in the test language: every letter accented, every word about 40 % longer, the
// whole in brackets, so a label that a translation would overflow or cut shows it. The
// placeholders ({0}) and colour tags (<color=...>) stay as they are.
std::string PseudoLocalize(std::string_view english);

// The table read from comma-separated text: the header row is skipped, every other row gives
// its first four fields. A row with fewer stops the reading there.
struct TableText {
  std::vector<TranslationRow> rows;
  // Every row had four fields; otherwise `problem` says which did not.
  bool complete = true;
  std::string problem;
};
TableText ReadTranslationRows(std::string_view csv);

}  // namespace config
