#include "config/csv.h"

std::string Csv::Escape(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  for (const char c : s) {
    out += c;
    if (c == '"') out += '"';
  }
  if (out.find_first_of(CHARACTERS_THAT_MUST_BE_QUOTED) != std::string::npos) {
    out.insert(out.begin(), '"');
    out += '"';
  }
  return out;
}

void Csv::UnescapeInto(std::string_view s, std::string& out) {
  // A lone quote both starts and ends with one; dropping "both" would need two characters.
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
    out.assign(s);
    return;
  }
  s = s.substr(1, s.size() - 2);
  out.clear();
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t quote = s.find('"', i);
    if (quote == std::string_view::npos) {
      out.append(s.substr(i));
      break;
    }
    out.append(s.substr(i, quote + 1 - i));
    // A pair becomes one; a quote without a partner stays as it is.
    i = quote + (quote + 1 < s.size() && s[quote + 1] == '"' ? 2 : 1);
  }
}

std::string Csv::Unescape(std::string_view s) {
  std::string out;
  UnescapeInto(s, out);
  return out;
}
