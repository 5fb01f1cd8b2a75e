#pragma once

#include <filesystem>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL.h>

#include "frontends/sdl/board_watch.h"
#include "frontends/sdl/draw_list.h"
#include "frontends/sdl/font_set.h"
#include "frontends/sdl/letterbox.h"
#include "frontends/sdl/sprite_cache.h"
#include "frontends/sdl/text_renderer.h"

namespace engine {
class Text;
}

namespace sdl {

// An open drop-down list: which one and where its options are, in logical pixels.
struct OpenDropdown {
  // Empty when no list is open, or its drop-down has gone.
  engine::Handle object;
  std::vector<Box> options;
};

// What the frame shows beyond the scene: the input side's state and the board effects.
struct Overlay {
  UiLook look;
  OpenDropdown dropdown;
  const BoardWatch* board = nullptr;
  // Real time, for blinking carets and effects.
  double now = 0;
  // The button the keyboard's focus is on: a ring shows around it (compared by address only).
  const engine::GameObject* keyFocus = nullptr;
};

// How a sprite is drawn beyond its box and colour.
struct SpriteDraw {
  // `fill` of the sprite is drawn: from the left, or with `fillUp` from the bottom.
  float fill = 1;
  bool fillUp = false;
  // What drew it (its component), so its size can be compared with the last frame's; null
  // for effects, which always move.
  const void* owner = nullptr;
  // Scale added by a running animation (the box at rest is `dst` divided by it).
  float motionScale = 1;
};

// Draws the scene's draw list with SDL_Renderer: sprites and images from SVG, labels, input
// fields and drop-downs, highlights and effects, inside the letterboxed logical screen.
class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, const std::filesystem::path& spritesDir, FontSet& fonts);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears the target and draws one frame.
  void DrawFrame(const std::vector<DrawItem>& items, const Letterbox& box, const Overlay& overlay);
  // Draws the frame again inside `areas` only (target pixels), over the last frame the target
  // holds: each area is cleared and every item whose reach (`reaches`, one per item, from Reach)
  // meets it is drawn, cut at the area. The pixels come out as DrawFrame's would.
  void DrawAreas(const std::vector<DrawItem>& items, const std::vector<SDL_Rect>& reaches,
                 const Letterbox& box, const Overlay& overlay, const std::vector<SDL_Rect>& areas);
  // The target pixels an item can touch when drawn (its shadow, glow, ring and text included),
  // with `box` as the letterbox.
  SDL_Rect Reach(const DrawItem& item, const Letterbox& box, const Overlay& overlay);
  // The pixels each running board effect and the open drop-down list touch.
  std::vector<SDL_Rect> OverlayReaches(const Letterbox& box, const Overlay& overlay);
  // The window changed size: rasters are redone at the new scale.
  void Resized();

  SpriteCache& sprites() { return sprites_; }
  TextRenderer& text() { return text_; }

 private:
  SDL_FRect ToWindow(const Box& b) const;
  void DrawPicture(const DrawItem& item, const std::string& sprite, engine::Color color, bool preserveAspect);
  void DrawSprite(const std::string& name, const SDL_FRect& dst, engine::Color color,
                  const SpriteDraw& how = {});
  // Whether `owner` draws a box of the same size as in the last frame (and notes this one).
  bool Resting(const void* owner, float w, float h);
  // Copies a raster into `dst`, without blending when it is opaque and drawn fully opaque.
  void Copy(const Raster& raster, const SDL_Rect* src, const SDL_FRect& dst, engine::Color color);
  void DrawPlaceholder(const SDL_FRect& dst, float alpha);
  // A plain coloured rectangle (the dimming backdrop, bars).
  void FillRect(const SDL_FRect& rect, engine::Color color);
  // An opaque texture of one colour, `width` pixels wide, for translucent fills.
  SDL_Texture* Strip(Uint8 r, Uint8 g, Uint8 b, int width);
  void ClearStrips();
  void DrawText(const DrawItem& item);
  // How a label is drawn, and measured for the kept frame's damage: the same style for both.
  TextStyle StyleOf(const DrawItem& item, const engine::Text& t) const;
  void DrawField(const DrawItem& item, const std::string& text, bool placeholder, bool caret);
  void DrawEffects(const Overlay& overlay);
  // The frame's items inside `area` (all of them when `reaches` is null), then the effects.
  void DrawPass(const std::vector<DrawItem>& items, const std::vector<SDL_Rect>* reaches,
                const Overlay& overlay, const SDL_Rect& area);
  void Begin(const Letterbox& box, const Overlay& overlay);
  void DrawDropdownList(const Overlay& overlay);
  // The keyboard focus ring around a button's picture.
  void DrawFocusRing(const DrawItem& item);

  SDL_Renderer* renderer_;
  SpriteCache sprites_;
  TextRenderer text_;
  Letterbox box_;
  double now_ = 0;
  // The size each owner drew at in this frame and in the last one.
  std::unordered_map<const void*, std::pair<float, float>> sizes_, lastSizes_;
  std::map<std::pair<Uint32, int>, SDL_Texture*> strips_;
};

}  // namespace sdl
