#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace sdl {

// A label's text with its colour tags ("Watch <color=orange>30</color> ads") taken out: each
// tag becomes one marker character saying which colour the text after it has, so layout can
// split and wrap the text as usual. `colors` are the tags' colours; a marker of -1 returns to
// the label's own colour. Tags nest; a tag that is not well formed stays as text.
struct Markup {
  std::u32string text;
  std::vector<engine::Color> colors;
};

// The colour entry of an amount's suffix: not a colour of its own but the label's, shaded
// toward orange (see SuffixShade), so "8.14 O" never reads as 8.140 whatever the label's colour.
inline constexpr engine::Color kSuffixColor{-1, -1, -1, -1};
bool IsSuffixColor(const engine::Color& c);
// The label colour `c` as an amount's suffix shows it.
engine::Color SuffixShade(const engine::Color& c);

// Reads the tags: <color=NAME> (orange, red, green, blue, yellow, white, black, grey) or
// <color=#RRGGBB> / <color=#RRGGBBAA>, closed by </color>.
// Amounts' suffixes (the K of 1.23K, the SEP of 112SEP: a letter group of the abbreviation
// right after a digit, not followed by another letter) are set apart by a thin space and drawn
// in kSuffixColor; the text itself is left as the game wrote it.
Markup ParseMarkup(const std::u32string& text);

// The marker of colour `index` (-1: the label's own colour).
char32_t ColorMarker(int index);
bool IsColorMarker(char32_t c);
// The colour a marker selects.
int MarkerColor(char32_t c);

}  // namespace sdl
