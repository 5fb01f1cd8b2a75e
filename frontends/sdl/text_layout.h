#pragma once

#include <string>
#include <vector>

#include "frontends/sdl/font_set.h"
#include "frontends/sdl/script_runs.h"
#include "platform/engine/math.h"

namespace sdl {

// A stretch of a label drawn with one font, placed in the label's pixels.
struct TextPiece {
  int font = -1;
  Script script = Script::Common;
  std::string utf8;
  int x = 0, y = 0, w = 0, h = 0;
  // Its colour in TextLayout::colors, or -1 for the label's own colour.
  int color = -1;
};

// A label laid out in lines inside its box.
struct TextLayout {
  std::vector<TextPiece> pieces;
  // Size of the laid-out text and the pixel size it ended up with.
  int w = 0, h = 0, px = 0;
  // Characters no font has (drawn as the Latin font's missing-glyph box).
  int missing = 0;
  // Colours of the text's colour tags (see text_markup.h).
  std::vector<engine::Color> colors;
};

// How to lay a label out.
struct TextLayoutDef {
  float boxW = 0, boxH = 0;
  int px = 16;
  // Shrink the size until the text fits the box.
  bool fit = true;
  // 0 left, 1 centre, 2 right (inside the laid-out width).
  int align = 1;
};

// Lays `text` out: colour tags read (text_markup.h), per-character font choice, words wrapped
// when the box has room for more than one line, explicit line breaks kept, shrunk to fit when
// asked.
TextLayout LayOutText(FontSet& fonts, const std::string& text, const TextLayoutDef& def);

}  // namespace sdl
