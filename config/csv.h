#pragma once

#include <string>
#include <string_view>

// Quotes and unquotes single CSV fields.
class Csv {
 public:
  // One double quote.
  static constexpr std::string_view QUOTE = "\"";
  // The escaped form of one double quote: two of them.
  static constexpr std::string_view ESCAPED_QUOTE = "\"\"";
  // A field holding any of these must be quoted: comma, double quote, line feed.
  static constexpr std::string_view CHARACTERS_THAT_MUST_BE_QUOTED = ",\"\n";

  // Doubles every double quote, then wraps the result in quotes when it holds a comma, a
  // double quote or a line feed: x,y -> "x,y"; plain -> plain.
  static std::string Escape(std::string_view s);
  // When `s` starts and ends with a double quote, drops those two and turns each doubled quote
  // of the rest into one, left to right; anything else, a lone quote included, comes back as it
  // is. Nothing is trimmed.
  static std::string Unescape(std::string_view s);
  // Unescape into `out`, reusing its storage.
  static void UnescapeInto(std::string_view s, std::string& out);
};
