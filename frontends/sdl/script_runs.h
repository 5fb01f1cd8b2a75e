#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sdl {

// Writing systems the fonts are chosen by. Common covers spaces, digits, punctuation and
// combining accents, which belong to whatever text surrounds them.
enum class Script { Common, Latin, Thai, Other };

// The script of one code point.
Script ScriptOf(char32_t c);

// UTF-8 to code points; a broken sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// Code points to UTF-8.
std::string EncodeUtf8(std::u32string_view text);

// A stretch of text in one script.
struct ScriptRun {
  Script script = Script::Common;
  std::u32string text;
};

// Splits text into runs of one script each. Common characters join the run before them (or
// the first run, at the start), so "Giá: 100 ฿ บาท" gives a Latin run and a Thai run and
// accents stay with their letters.
std::vector<ScriptRun> SplitRuns(std::u32string_view text);

// The ISO 15924 tag HarfBuzz shapes a script with ("Latn", "Thai").
const char* ScriptTag(Script script);

}  // namespace sdl
