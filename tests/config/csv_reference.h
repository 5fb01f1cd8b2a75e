#pragma once

// The reading of a CSV text done literally: physical lines as a text reader gives them, the
// run-on pattern to join lines while a quote is open, the splitter pattern to cut fields and the
// unquoting rule. std::regex backtracks and recurses per character, so short inputs only.

#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace csv_reference {

// An odd number of double quotes: the last quoted section is still open.
inline const std::regex& RunOnLine() {
  static const std::regex pattern("^[^\"]*(?:\"[^\"]*\"[^\"]*)*\"[^\"]*$");
  return pattern;
}

// A comma followed by an even number of double quotes up to the end of the text.
inline const std::regex& Splitter() {
  static const std::regex pattern(",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))");
  return pattern;
}

// "\r\n", "\r" and "\n" each end a line; after a final line end there is no further line.
inline std::vector<std::string> PhysicalLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      line += text[i];
      continue;
    }
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Drops the outer quotes of a field that starts and ends with one and turns "" into ". The
// literal rule would cut two characters from a lone quote, which has one; it stays as it is.
inline std::string Unescape(const std::string& field) {
  if (field.size() < 2 || field.front() != '"' || field.back() != '"') return field;
  static const std::regex doubled("\"\"");
  return std::regex_replace(field.substr(1, field.size() - 2), doubled, "\"");
}

// Every piece between matches of the splitter, the empty ones at either end included.
inline std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (std::sregex_iterator it(text.begin(), text.end(), Splitter()), end; it != end; ++it) {
    const auto at = static_cast<std::size_t>(it->position());
    fields.push_back(text.substr(from, at - from));
    from = at + static_cast<std::size_t>(it->length());
  }
  fields.push_back(text.substr(from));
  return fields;
}

inline std::vector<std::vector<std::string>> Rows(std::string_view text) {
  const std::vector<std::string> lines = PhysicalLines(text);
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string gathered = lines[i];
    while (std::regex_search(gathered, RunOnLine()) && i + 1 < lines.size()) gathered += "\n" + lines[++i];
    std::vector<std::string> fields = Split(gathered);
    for (std::string& field : fields) field = Unescape(field);
    rows.push_back(std::move(fields));
  }
  return rows;
}

}  // namespace csv_reference
