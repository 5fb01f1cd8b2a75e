/*
 * Lays out marked-up text as positioned pieces, split by font, script and colour. LayOutText
 * decodes and parses the text, cuts it into paragraphs and has a Layouter measure or wrap them at
 * one pixel size. If shrinking is allowed and the block does not fit, the whole pass is repeated
 * with a smaller size. Final positions are worked out only for the size that is kept.
 */
#include "frontends/sdl/text_layout.h"

#include <algorithm>
#include <cmath>

#include "frontends/sdl/text_markup.h"

namespace sdl {
namespace {

constexpr int kSmallestPx = 6;
constexpr float kShrinkStep = 0.9f;

// Applies a piece's script to its font (HarfBuzz shapes Thai marks by it).
void Prepare(TTF_Font* font, Script script) {
  // Script and direction are state of the font object, so they have to be set before a piece is
  // measured.
  TTF_SetFontScriptName(font, ScriptTag(script));
  TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
}

// The colour marker in force at the end of `text`, or nothing when it is the label's own.
std::u32string ColorAt(std::u32string_view text) {
  // Searches backwards, so the last marker decides; a negative colour means a return to the
  // label's own.
  for (auto it = text.rbegin(); it != text.rend(); ++it)
    if (IsColorMarker(*it)) return MarkerColor(*it) < 0 ? std::u32string() : std::u32string(1, *it);
  return {};
}

struct Line {
  std::vector<TextPiece> pieces;
  int w = 0, ascent = 0, descent = 0, skip = 0;
};

class Layouter {
 public:
  Layouter(FontSet& fonts, int px) : fonts_(fonts), px_(px) {}

  // One line of text, no wrapping: pieces per font and colour, measured.
  Line Measure(std::u32string_view text) {
    Line line;
    // Each stretch between colour markers is split into its scripts on its own.
    int color = -1;
    std::size_t from = 0;
    // Runs one step past the end so that the last stretch is added too. Neighbouring markers give
    // an empty stretch, which adds no piece.
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size() && !IsColorMarker(text[i])) continue;
      AddPieces(line, text.substr(from, i - from), color);
      if (i < text.size()) color = MarkerColor(text[i]);
      from = i + 1;
    }
    for (TextPiece& p : line.pieces) {
      TTF_Font* f = fonts_.Get(p.font, px_);
      if (!f) continue;
      Prepare(f, p.script);
      TTF_SizeUTF8(f, p.utf8.c_str(), &p.w, &p.h);
      p.x = line.w;
      line.w += p.w;
      line.ascent = std::max(line.ascent, TTF_FontAscent(f));
      // SDL_ttf reports descent as a negative number, hence the sign. The line takes the largest
      // metrics among its fonts.
      line.descent = std::max(line.descent, -TTF_FontDescent(f));
      line.skip = std::max(line.skip, TTF_FontLineSkip(f));
    }
    // A blank line borrows the height of font 0, so empty paragraphs still take up room.
    if (line.pieces.empty()) {
      if (TTF_Font* f = fonts_.Get(0, px_)) {
        line.ascent = TTF_FontAscent(f);
        line.descent = -TTF_FontDescent(f);
        line.skip = TTF_FontLineSkip(f);
      }
    }
    return line;
  }

  // Greedy word wrap of one paragraph to `width` pixels.
  std::vector<Line> Wrap(std::u32string_view paragraph, float width) {
    std::vector<Line> lines;
    std::u32string current;
    std::size_t i = 0;
    // The bound includes the end, so an empty paragraph still yields one line.
    while (i <= paragraph.size()) {
      std::size_t end = paragraph.find(U' ', i);
      if (end == std::u32string_view::npos) end = paragraph.size();
      std::u32string word(paragraph.substr(i, end - i));
      std::u32string candidate = current.empty() ? word : current + U' ' + word;
      // A break needs something already on the line, so a single word wider than the box stays
      // whole and overflows.
      if (!current.empty() && Measure(candidate).w > width) {
        lines.push_back(Measure(current));
        // A colour that runs on past the break goes on on the next line.
        current = ColorAt(current) + word;
      } else {
        current = candidate;
      }
      i = end + 1;
    }
    lines.push_back(Measure(current));
    return lines;
  }

  int missing() const { return missing_; }

 private:
  // Pieces of `text` (no markers in it) in colour `color`, one per font.
  void AddPieces(Line& line, std::u32string_view text, int color) {
    for (const ScriptRun& run : SplitRuns(text)) {
      const Script script = run.script == Script::Common ? Script::Latin : run.script;
      // An index rather than a pointer, since adding pieces may move the vector's storage.
      int open = -1;
      std::u32string chunk;
      auto flush = [&] {
        if (open >= 0) line.pieces[open].utf8 = EncodeUtf8(chunk);
        chunk.clear();
      };
      for (char32_t c : run.text) {
        int font;
        // Spaces, digits and accents stay with the piece before them when its font has them.
        if (open >= 0 && ScriptOf(c) == Script::Common && fonts_.Provides(line.pieces[open].font, c)) {
          font = line.pieces[open].font;
        } else {
          font = fonts_.FontFor(c, script);
        }
        if (font < 0) {
          // No font has this character: it is counted and stays in the open piece, or goes to font
          // 0 when there is none.
          ++missing_;
          font = open >= 0 ? line.pieces[open].font : 0;
        }
        if (open < 0 || font != line.pieces[open].font) {
          flush();
          line.pieces.push_back({font, run.script, {}, 0, 0, 0, 0, color});
          open = static_cast<int>(line.pieces.size()) - 1;
        }
        chunk.push_back(c);
      }
      flush();
    }
  }

  FontSet& fonts_;
  int px_;
  int missing_ = 0;
};

std::vector<std::u32string> Paragraphs(const std::u32string& text) {
  // Starts with one paragraph, so empty text still gives a line. Dropping carriage returns makes
  // CR LF a single break.
  std::vector<std::u32string> out(1);
  for (char32_t c : text) {
    if (c == U'\n') {
      // The new paragraph opens with the colour marker still in force, because paragraphs are
      // measured separately.
      out.emplace_back(ColorAt(out.back()));
    } else if (c != U'\r') {
      out.back().push_back(c);
    }
  }
  return out;
}

}  // namespace

TextLayout LayOutText(FontSet& fonts, const std::string& text, const TextLayoutDef& def) {
  const Markup markup = ParseMarkup(DecodeUtf8(text));
  const auto paragraphs = Paragraphs(markup.text);
  int px = std::max(kSmallestPx, def.px);
  while (true) {
    Layouter layouter(fonts, px);
    std::vector<Line> lines;
    const Line probe = layouter.Measure(U"Ag");
    // With a line skip of 20, a box at least 36 high may wrap. This is decided again at each size,
    // so shrinking can turn a single line into several.
    const bool multiLine = def.boxH >= 1.8f * static_cast<float>(probe.skip) || paragraphs.size() > 1;
    for (const auto& p : paragraphs) {
      if (multiLine && def.boxW > 0) {
        for (Line& l : layouter.Wrap(p, def.boxW)) lines.push_back(std::move(l));
      } else {
        lines.push_back(layouter.Measure(p));
      }
    }
    TextLayout out;
    out.px = px;
    out.missing = layouter.missing();
    out.colors = markup.colors;
    int y = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      out.w = std::max(out.w, lines[i].w);
      y += i == 0 ? 0 : lines[i - 1].skip;
    }
    // Three lines with skip 20, ascent 15 and descent 4 are 40 + 19 = 59 high.
    const int height = y + (lines.empty() ? 0 : lines.back().ascent + lines.back().descent);
    out.h = height;
    // A box side of zero or less sets no limit; half a pixel of excess is tolerated.
    const bool fits =
        (def.boxW <= 0 || out.w <= def.boxW + 0.5f) && (def.boxH <= 0 || height <= def.boxH + 0.5f);
    if (def.fit && !fits && px > kSmallestPx) {
      // 24 goes to 21, then 18. Rounding down lowers the size on each retry until it reaches the
      // minimum, so the loop ends.
      px = std::max(kSmallestPx, static_cast<int>(std::floor(px * kShrinkStep)));
      continue;
    }
    y = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) y += lines[i - 1].skip;
      // Lines align within the widest line, not the box: for widths 100 and 60 the indent is 0, 40
      // (align 2) or 20 (otherwise).
      const int indent = def.align == 0 ? 0 : def.align == 2 ? out.w - lines[i].w : (out.w - lines[i].w) / 2;
      for (TextPiece& piece : lines[i].pieces) {
        TTF_Font* f = fonts.Get(piece.font, px);
        piece.x += indent;
        // Puts the line's fonts on one baseline: with a line ascent of 20, a font of ascent 15
        // starts 5 pixels lower.
        piece.y = y + lines[i].ascent - (f ? TTF_FontAscent(f) : 0);
        out.pieces.push_back(std::move(piece));
      }
    }
    return out;
  }
}

}  // namespace sdl
