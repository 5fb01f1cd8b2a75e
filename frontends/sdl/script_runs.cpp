/*
 * Turns UTF-8 text into stretches of a single script and back again. Decoded code points are
 * classified singly, then gathered into runs in which neutral characters follow their neighbours,
 * and a run's script can be named for the shaper. Nothing here keeps state, so the functions
 * depend only on their arguments.
 */
#include "frontends/sdl/script_runs.h"

#include "platform/engine/utf8.h"

namespace sdl {

Script ScriptOf(char32_t c) {
  if (c >= 0x0E00 && c <= 0x0E7F) return Script::Thai;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return Script::Latin;
  // Latin-1 letters, Latin Extended A/B, IPA, Latin Extended Additional (Vietnamese).
  if ((c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7) || (c >= 0x1E00 && c <= 0x1EFF))
    return Script::Latin;
  // Must stay below the test for A-Z, whose letters are also under 0xC0; what is left here is
  // digits, spaces and punctuation.
  if (c < 0x00C0) return Script::Common;
  // Combining accents, general punctuation, currency signs, arrows, symbols and shapes.
  if ((c >= 0x0300 && c <= 0x036F) || (c >= 0x2000 && c <= 0x2BFF) || c == 0xFFFD) return Script::Common;
  return Script::Other;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte. E0 B8 81 has len 3, so the mask is 0x0F: 0, then
    // 0x38, then 0xE01.
    char32_t c = len == 1 ? b : b & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const auto n = static_cast<unsigned char>(s[i + k]);
      if ((n & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (n & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips one byte, not len, so good text after a broken lead survives: E0 41 42 gives U+FFFD,
      // A, B.
      ++i;
      continue;
    }
    out.push_back(c);
    i += len;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) engine::AppendUtf8(out, c);
  return out;
}

std::vector<ScriptRun> SplitRuns(std::u32string_view text) {
  std::vector<ScriptRun> runs;
  for (char32_t c : text) {
    const Script s = ScriptOf(c);
    // Text made up of Common characters alone stays one Common run.
    if (runs.empty()) {
      runs.push_back({s, {c}});
    } else if (s == Script::Common || s == runs.back().script) {
      runs.back().text.push_back(c);
    } else if (runs.back().script == Script::Common) {
      // Leading common text takes the script of the first letters after it.
      runs.back().script = s;
      runs.back().text.push_back(c);
    } else {
      runs.push_back({s, {c}});
    }
  }
  return runs;
}

const char* ScriptTag(Script script) {
  switch (script) {
    case Script::Thai:
      return "Thai";
    case Script::Latin:
    case Script::Common:
      return "Latn";
    case Script::Other:
      break;
  }
  return "Zyyy";
}

}  // namespace sdl
