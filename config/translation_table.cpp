#include "config/translation_table.h"

#include <cmath>

#include "config/csv_reader.h"
#include "platform/engine/text_localizer.h"

namespace config {

namespace {

// A pattern's parts are translated too ("You have recieved {0}" holding "2 iPhone pieces"),
// but no deeper than this, so no table can make the lookup run away.
constexpr int kMaxDepth = 2;

// One digit only: "{0}" to "{9}" count, "{10}" does not. ByPattern's ten argument places rest on
// this.
bool IsPlaceholderAt(std::string_view s, std::size_t i) {
  return i + 2 < s.size() && s[i] == '{' && s[i + 1] >= '0' && s[i + 1] <= '9' && s[i + 2] == '}';
}

// The accented look of an ASCII letter in the test language (UTF-8), or null for others.
const char* Accented(char c) {
  // Both tables must keep 26 entries in alphabetical order, as the letter's distance from 'a' or
  // 'A' is the index. Q stands for itself, so no ASCII letter yields null.
  static const char* const lower[26] = {"á", "ƀ", "ç", "ď", "é", "ƒ", "ğ", "ĥ", "í", "ĵ", "ķ", "ĺ", "ṁ",
                                        "ñ", "ö", "ṗ", "q", "ŕ", "š", "ţ", "ü", "ṽ", "ŵ", "ẋ", "ý", "ž"};
  static const char* const upper[26] = {"Á", "Ḃ", "Ç", "Ď", "É", "Ƒ", "Ğ", "Ĥ", "Í", "Ĵ", "Ķ", "Ĺ", "Ṁ",
                                        "Ñ", "Ö", "Ṗ", "Q", "Ŕ", "Š", "Ţ", "Ü", "Ṽ", "Ŵ", "Ẋ", "Ý", "Ž"};
  if (c >= 'a' && c <= 'z') return lower[c - 'a'];
  if (c >= 'A' && c <= 'Z') return upper[c - 'A'];
  return nullptr;
}

}  // namespace

const char* LanguageName(Language language) {
  switch (language) {
    case Language::English:
      return "English";
    case Language::Vietnamese:
      return "Vietnamese";
    case Language::Indonesian:
      return "Indonesian";
    case Language::Thai:
      return "Thai";
    case Language::Pseudo:
      return "Pseudo";
  }
  return "";
}

TranslationTable::TranslationTable(std::vector<TranslationRow> rows) {
  for (TranslationRow& row : rows) {
    // Must come before the loop below, which moves row[0] away.
    columns_[kTableLanguages].push_back(PseudoLocalize(row[0]));
    for (std::size_t c = 0; c < kTableLanguages; ++c) columns_[c].push_back(std::move(row[c]));
  }
  // Column by column, first row first: a text keeps the first place the lookup meets it.
  for (std::size_t c = 0; c < kLanguages; ++c) {
    for (std::size_t k = 0; k < columns_[c].size(); ++k) {
      // Does nothing when the text is already known: a text in column 0, row 5 and again in column
      // 1, row 2 stays with row 5.
      rowOf_.try_emplace(columns_[c][k], k);
      if (std::optional<Pattern> p = ParsePattern(columns_[c][k])) {
        p->column = c;
        p->row = k;
        // Patterns end up grouped by column in ascending order, and ByPattern's early exit depends
        // on that.
        patterns_.push_back(std::move(*p));
      }
    }
  }
}

std::optional<std::size_t> TranslationTable::RowOf(std::string_view text) const {
  const auto it = rowOf_.find(std::string(text));
  if (it == rowOf_.end()) return std::nullopt;
  return it->second;
}

std::string TranslationTable::Translate(std::string_view text, Language to) const {
  return Translate(text, to, 0);
}

// An exact hit settles the matter: patterns are not tried even when the wanted entry is empty.
std::string TranslationTable::Translate(std::string_view text, Language to, int depth) const {
  const std::vector<std::string>& target = Column(to);
  if (const std::optional<std::size_t> row = RowOf(text)) {
    // A row without an entry in `to` comes only from a malformed table: the text stays.
    return *row < target.size() && !target[*row].empty() ? target[*row] : std::string(text);
  }
  if (std::optional<std::string> filled = ByPattern(text, to, depth)) return *filled;
  return std::string(text);
}

// Looks the pattern up as an exact text, placeholders included. Unlike the captures in ByPattern,
// the arguments go in as given, untranslated.
std::string TranslationTable::Format(std::string_view pattern, const std::vector<std::string>& args,
                                     Language to) const {
  const std::vector<std::string>& target = Column(to);
  const std::optional<std::size_t> row = RowOf(pattern);
  if (!row || *row >= target.size() || target[*row].empty()) return engine::FillPlaceholders(pattern, args);
  return engine::FillPlaceholders(target[*row], args);
}

std::optional<std::string> TranslationTable::ByPattern(std::string_view text, Language to, int depth) const {
  const Pattern* best = nullptr;
  std::vector<std::string> captures, bestCaptures;
  for (const Pattern& p : patterns_) {
    // The pattern with the most fixed text is the most specific one, whatever its column (a
    // Thai goal card must not be taken for the English "{0} Cash" holding Thai words); of two
    // as specific, the earlier column decides, as for exact texts.
    if (!Match(p, text, captures)) continue;
    if (!best || p.literalChars > best->literalChars) {
      best = &p;
      bestCaptures = captures;
    }
  }
  if (!best) return std::nullopt;
  const std::vector<std::string>& target = Column(to);
  if (best->row >= target.size() || target[best->row].empty()) return std::nullopt;
  std::vector<std::string> args(10);
  for (std::size_t i = 0; i < best->slots.size(); ++i) {
    const auto slot = static_cast<std::size_t>(best->slots[i]);
    args[slot] = depth < kMaxDepth ? Translate(bestCaptures[i], to, depth + 1) : bestCaptures[i];
  }
  return engine::FillPlaceholders(target[best->row], args);
}

// There is always one more literal than slots: "Buy {0} for {1}!" gives "Buy ", " for " and "!"
// with slots 0 and 1 and 10 fixed characters. The literals at either end may be empty.
std::optional<TranslationTable::Pattern> TranslationTable::ParsePattern(const std::string& text) {
  Pattern p;
  p.literals.emplace_back();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsPlaceholderAt(text, i)) {
      // Two placeholders side by side could split their text anywhere: not a pattern.
      if (!p.slots.empty() && p.literals.back().empty()) return std::nullopt;
      p.slots.push_back(text[i + 1] - '0');
      p.literals.emplace_back();
      i += 2;
    } else {
      p.literals.back() += text[i];
      ++p.literalChars;
    }
  }
  // A bare "{0}" would match every non-empty text, so a pattern needs some fixed text.
  if (p.slots.empty() || p.literalChars == 0) return std::nullopt;
  return p;
}

bool TranslationTable::Match(const Pattern& p, std::string_view text, std::vector<std::string>& captures) {
  // Captures may be left half filled when the match fails, which is why ByPattern copies them only
  // after a success.
  captures.clear();
  const std::string& first = p.literals.front();
  const std::string& last = p.literals.back();
  // The length check keeps the first and last literals from overlapping and leaves a character for
  // each slot.
  if (!text.starts_with(first) || text.size() < first.size() + last.size() + p.slots.size()) return false;
  if (!text.ends_with(last)) return false;
  std::size_t at = first.size();
  const std::size_t end = text.size() - last.size();
  for (std::size_t i = 0; i < p.slots.size(); ++i) {
    if (i + 1 == p.slots.size()) {
      if (end <= at) return false;
      captures.emplace_back(text.substr(at, end - at));
      break;
    }
    // Every placeholder holds at least one character.
    const std::string& next = p.literals[i + 1];
    // Takes the nearest occurrence and never goes back to try a later one. "Buy 2 for 30!" against
    // "Buy {0} for {1}!" finds " for " at 5, captures "2", continues at 10 and leaves "30" for the
    // last slot.
    const std::size_t found = text.find(next, at + 1);
    if (found == std::string_view::npos || found + next.size() > end) return false;
    captures.emplace_back(text.substr(at, found - at));
    at = found + next.size();
  }
  return true;
}

// Accents and lengthens each word, and brackets the whole: "Hi {0}" becomes "[ĤíĤ {0}]", as two
// letters call for ceil(0.8) = 1 extra, taken from the word's start. Placeholders and closed <...>
// tags are copied untouched so that they keep working.
std::string PseudoLocalize(std::string_view english) {
  std::string out = "[";
  std::string word, accented;
  auto endWord = [&] {
    if (word.empty()) return;
    out += accented;
    // About 40 % more letters, as the longer translations come out.
    const auto extra = static_cast<std::size_t>(std::ceil(static_cast<double>(word.size()) * 0.4));
    for (std::size_t i = 0; i < extra; ++i) out += Accented(word[i % word.size()]);
    word.clear();
    accented.clear();
  };
  for (std::size_t i = 0; i < english.size(); ++i) {
    const char c = english[i];
    if (const char* a = Accented(c)) {
      word += c;
      accented += a;
      continue;
    }
    // The pending word has to go out before the character that ended it; the call after the loop
    // does the same for a text ending in a letter.
    endWord();
    if (IsPlaceholderAt(english, i)) {
      out.append(english.substr(i, 3));
      i += 2;
    } else if (c == '<' && english.find('>', i) != std::string_view::npos) {
      const std::size_t close = english.find('>', i);
      out.append(english.substr(i, close - i + 1));
      // Stops on the closing bracket, and the loop's own step then moves past it. A "<" that is
      // never closed is copied as an ordinary character.
      i = close;
    } else {
      out += c;
    }
  }
  endWord();
  return out + "]";
}

TableText ReadTranslationRows(std::string_view csv) {
  TableText result;
  CsvReader reader = CsvReader::FromText(csv);
  std::vector<std::string> fields;
  while (reader.Next(fields)) {
    if (reader.RowIndex() == 1) continue;  // the header
    // Reading stops at the first short row, but the rows before it stay in the result. Fields
    // beyond the fourth are ignored.
    if (fields.size() < kTableLanguages) {
      result.complete = false;
      result.problem = "row " + std::to_string(reader.RowIndex()) + " has " + std::to_string(fields.size()) +
                       " fields where four languages need four";
      return result;
    }
    result.rows.push_back(
        {std::move(fields[0]), std::move(fields[1]), std::move(fields[2]), std::move(fields[3])});
  }
  if (reader.status() == CsvReader::Status::kRowTooLarge) {
    result.complete = false;
    // Names the row after the last one delivered.
    result.problem = "row " + std::to_string(reader.RowIndex() + 1) + " is larger than a row may be";
  }
  return result;
}

}  // namespace config
