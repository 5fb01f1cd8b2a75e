#pragma once

#include <map>
#include <string>
#include <tuple>

#include <SDL.h>

#include "frontends/sdl/font_set.h"
#include "frontends/sdl/text_layout.h"
#include "platform/engine/math.h"

namespace sdl {

// How one label is drawn.
struct TextStyle {
  engine::Color color{1, 1, 1, 1};
  // Font size in window pixels at rest.
  int px = 16;
  bool fit = true;
  int align = 1;
  // Scale added by a running animation: the label is laid out at rest and scaled.
  float motionScale = 1;
  // A soft dark shadow under light text keeps it readable on light art.
  bool shadow = true;
  // A ring round every letter; transparent draws none (and then the shadow applies).
  engine::Color outline{0, 0, 0, 0};
};

// Draws labels with SDL_ttf: layouts and rendered pieces are kept between frames.
class TextRenderer {
 public:
  TextRenderer(SDL_Renderer* renderer, FontSet& fonts);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Draws `text` centred vertically in `box` (window pixels, animation applied).
  void Draw(const std::string& text, const SDL_FRect& box, const TextStyle& style);
  // The pixels Draw would touch for the same arguments (shadow and ring included).
  SDL_Rect Extent(const std::string& text, const SDL_FRect& box, const TextStyle& style);
  // The layout a label gets in a box of `w` x `h` pixels at rest.
  const TextLayout& Layout(const std::string& text, float w, float h, int px, bool fit, int align);
  // A piece rendered white, for colouring with a colour mod; null when it has no pixels.
  SDL_Texture* PieceTexture(const TextPiece& piece, int px);
  void Clear();

 private:
  SDL_Renderer* renderer_;
  FontSet& fonts_;
  std::map<std::tuple<std::string, int, int, int, bool, int>, TextLayout> layouts_;
  std::map<std::tuple<int, int, int, std::string>, SDL_Texture*> pieces_;
};

}  // namespace sdl
