/*
 * Draws labels from two caches: layouts, keyed by text, box and size, and white textures of single
 * pieces, keyed by font, size, script and text. Draw fetches the layout, places it in the box,
 * then tints and copies each piece's texture, with the ring or shadow in a pass below the letters.
 * Extent repeats Draw's early exit and placement to give the area touched, so a change to one must
 * be made in the other. The textures belong to the piece cache and are destroyed when it is
 * emptied.
 */
#include "frontends/sdl/text_renderer.h"
#include "frontends/sdl/text_markup.h"

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {

constexpr std::size_t kMaxLayouts = 1500;
constexpr std::size_t kMaxPieces = 3000;

// Clamps first, then rounds to nearest: 0.5 becomes 128, and anything above 1 becomes 255.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); }

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}

TextRenderer::~TextRenderer() { Clear(); }

// Must run while the renderer still exists, because SDL destroys a renderer's textures along with
// it.
void TextRenderer::Clear() {
  for (auto& [key, texture] : pieces_)
    if (texture) SDL_DestroyTexture(texture);
  pieces_.clear();
  layouts_.clear();
}

const TextLayout& TextRenderer::Layout(const std::string& text, float w, float h, int px, bool fit,
                                       int align) {
  // The box is rounded for the key only: widths of 99.8 and 100.3 share one entry, laid out with
  // whichever size was asked for first.
  auto key = std::make_tuple(text, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)), px,
                             fit, align);
  if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
  // Emptying the cache ends every reference returned before, so a caller must be done with one
  // layout before it asks for another.
  if (layouts_.size() >= kMaxLayouts) layouts_.clear();
  TextLayoutDef def;
  def.boxW = w;
  def.boxH = h;
  def.px = px;
  def.fit = fit;
  def.align = align;
  return layouts_.emplace(std::move(key), LayOutText(fonts_, text, def)).first->second;
}

SDL_Texture* TextRenderer::PieceTexture(const TextPiece& piece, int px) {
  auto key = std::make_tuple(piece.font, px, static_cast<int>(piece.script), piece.utf8);
  // Null results are cached too, so a piece that could not be rendered is not tried again until
  // the cache is emptied.
  if (auto it = pieces_.find(key); it != pieces_.end()) return it->second;
  if (pieces_.size() >= kMaxPieces) {
    // Layouts only hold piece descriptions, so dropping textures is safe at any time.
    for (auto& [k, texture] : pieces_)
      if (texture) SDL_DestroyTexture(texture);
    pieces_.clear();
  }
  SDL_Texture* texture = nullptr;
  TTF_Font* font = fonts_.Get(piece.font, px);
  if (font && !piece.utf8.empty()) {
    // Script and direction stay set on the font object, so they are set again before each
    // rendering.
    TTF_SetFontScriptName(font, ScriptTag(piece.script));
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, piece.utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
      texture = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_FreeSurface(s);
      if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
  }
  pieces_.emplace(std::move(key), texture);
  return texture;
}

SDL_Rect TextRenderer::Extent(const std::string& text, const SDL_FRect& box, const TextStyle& style) {
  if (text.empty() || style.color.a <= 0 || style.px <= 0) return {0, 0, 0, 0};
  // The box already includes the animation's scale. Dividing it out gives the size at rest, so a
  // 200-pixel box grown to 240 at scale 1.2 still finds the same cached layout, and the text does
  // not wrap anew as it moves. A scale of zero or less counts as 1.
  const float k = style.motionScale > 0 ? style.motionScale : 1;
  const TextLayout& layout = Layout(text, box.w / k, box.h / k, style.px, style.fit, style.align);
  const float w = layout.w * k, h = layout.h * k;
  const float x0 = style.align == 0 ? box.x : style.align == 2 ? box.x + box.w - w : box.x + (box.w - w) / 2;
  const float y0 = box.y + (box.h - h) / 2;
  // Pieces may stand out of the layout's box by their glyphs' bearings: a margin of a third of
  // the font size covers them, the shadow and the ring.
  const float margin = layout.px * k / 3.f + 2;
  // Covers both the box and the text, which can be larger than the box when fitting is off.
  // Rounding goes outward on all four sides so that no partly covered pixel is left out.
  const int left = static_cast<int>(std::floor(std::min(x0, box.x) - margin));
  const int top = static_cast<int>(std::floor(std::min(y0, box.y) - margin));
  const int right = static_cast<int>(std::ceil(std::max(x0 + w, box.x + box.w) + margin));
  const int bottom = static_cast<int>(std::ceil(std::max(y0 + h, box.y + box.h) + margin));
  return {left, top, right - left, bottom - top};
}

void TextRenderer::Draw(const std::string& text, const SDL_FRect& box, const TextStyle& style) {
  if (text.empty() || style.color.a <= 0 || style.px <= 0) return;
  const float k = style.motionScale > 0 ? style.motionScale : 1;
  const TextLayout& layout = Layout(text, box.w / k, box.h / k, style.px, style.fit, style.align);
  const float w = layout.w * k, h = layout.h * k;
  const float x0 = style.align == 0 ? box.x : style.align == 2 ? box.x + box.w - w : box.x + (box.w - w) / 2;
  const float y0 = box.y + (box.h - h) / 2;
  const engine::Color c = style.color;
  // Judged by the label's colour, not by its tags: white scores 1 and may have a shadow, while
  // orange (1, 0.647, 0) scores about 0.68 and has none.
  const bool light = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 0.72f;
  const float shadowOffset = std::max(1.f, layout.px * k / 18.f);
  const bool ring = style.outline.a > 0;
  // The ring is the piece drawn in the outline colour at eight offsets round it.
  const float ringWidth = std::max(1.f, layout.px * k / 14.f);
  static constexpr float kRing[8][2] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                        {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
  // Pass 0 draws what lies below and pass 1 the letters. Each pass goes through all the pieces, so
  // the ring of one piece cannot cover the letters of its neighbour. A ring takes the shadow's
  // place.
  const int firstPass = ring ? 0 : ((style.shadow && light) ? 0 : 1);
  for (int pass = firstPass; pass < 2; ++pass) {
    for (const TextPiece& piece : layout.pieces) {
      // Uses the size the layout ended up with, not style.px, or shrunk text would not match its
      // piece positions.
      SDL_Texture* t = PieceTexture(piece, layout.px);
      if (!t) continue;
      int tw = 0, th = 0;
      SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
      SDL_FRect dst{x0 + piece.x * k, y0 + piece.y * k, tw * k, th * k};
      if (pass == 0 && ring) {
        SDL_SetTextureColorMod(t, Byte(style.outline.r), Byte(style.outline.g), Byte(style.outline.b));
        // Eight copies overlap: each gets the alpha that eight of them add up to.
        const float a = std::clamp(style.outline.a * c.a, 0.f, 1.f);
        // For a total of 0.5 each copy gets about 0.083, since 1 - 0.917^8 is about 0.5.
        SDL_SetTextureAlphaMod(t, Byte(a >= 1 ? 1.f : 1 - std::pow(1 - a, 1.f / 8)));
        for (const auto& d : kRing) {
          SDL_FRect r = dst;
          r.x += d[0] * ringWidth;
          r.y += d[1] * ringWidth;
          SDL_RenderCopyF(renderer_, t, nullptr, &r);
        }
        continue;
      }
      if (pass == 0) {
        dst.x += shadowOffset * 0.5f;
        dst.y += shadowOffset;
        // Colour and alpha mods stay on the cached texture, which other labels may share, so each
        // branch sets both before copying.
        SDL_SetTextureColorMod(t, 70, 38, 20);
        SDL_SetTextureAlphaMod(t, Byte(c.a * 0.45f));
      } else {
        // A tagged piece has its own colour, faded with the label.
        engine::Color pc = c;
        if (piece.color >= 0 && static_cast<std::size_t>(piece.color) < layout.colors.size()) {
          // The placeholder's negative parts would clamp to an invisible black, so the shade is
          // worked out from the label's colour here. That shade already carries the label's alpha;
          // multiplying again would turn 0.5 into 0.25.
          pc = IsSuffixColor(layout.colors[piece.color]) ? SuffixShade(c) : layout.colors[piece.color];
          if (!IsSuffixColor(layout.colors[piece.color])) pc.a *= c.a;
        }
        SDL_SetTextureColorMod(t, Byte(pc.r), Byte(pc.g), Byte(pc.b));
        SDL_SetTextureAlphaMod(t, Byte(pc.a));
      }
      SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    }
  }
}

}  // namespace sdl
