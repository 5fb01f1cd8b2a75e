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

// Reads the tags: <color=NAME> (orange, red, green, blue, yellow, white, black, grey) or
// <color=#RRGGBB> / <color=#RRGGBBAA>, closed by </color>.
Markup ParseMarkup(const std::u32string& text);

// The marker of colour `index` (-1: the label's own colour).
char32_t ColorMarker(int index);
bool IsColorMarker(char32_t c);
// The colour a marker selects.
int MarkerColor(char32_t c);

}  // namespace sdl
