#pragma once

#include <filesystem>
#include <vector>

#include <SDL.h>

#include "frontends/sdl/board_watch.h"
#include "frontends/sdl/draw_list.h"
#include "frontends/sdl/font_set.h"
#include "frontends/sdl/letterbox.h"
#include "frontends/sdl/sprite_cache.h"
#include "frontends/sdl/text_renderer.h"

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

// Draws the scene's draw list with SDL_Renderer: sprites and images from SVG, labels, input
// fields and drop-downs, highlights and effects, inside the letterboxed logical screen.
class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, const std::filesystem::path& spritesDir, FontSet& fonts);

  // Clears the target and draws one frame.
  void DrawFrame(const std::vector<DrawItem>& items, const Letterbox& box, const Overlay& overlay);
  // The window changed size: rasters are redone at the new scale.
  void Resized();

  SpriteCache& sprites() { return sprites_; }
  TextRenderer& text() { return text_; }

 private:
  SDL_FRect ToWindow(const Box& b) const;
  void DrawPicture(const DrawItem& item, const std::string& sprite, engine::Color color, bool preserveAspect);
  // `fill` of the sprite is drawn: from the left, or with `fillUp` from the bottom.
  void DrawSprite(const std::string& name, const SDL_FRect& dst, engine::Color color, float fill = 1,
                  bool fillUp = false);
  void DrawSliced(SDL_Texture* texture, float inset, float pixelsPerUnit, const SDL_FRect& dst);
  void DrawPlaceholder(const SDL_FRect& dst, float alpha);
  void DrawText(const DrawItem& item);
  void DrawField(const DrawItem& item, const std::string& text, bool placeholder, bool caret);
  void DrawEffects(const Overlay& overlay);
  void DrawDropdownList(const Overlay& overlay);
  // The keyboard focus ring around a button's picture.
  void DrawFocusRing(const DrawItem& item);

  SDL_Renderer* renderer_;
  SpriteCache sprites_;
  TextRenderer text_;
  Letterbox box_;
  double now_ = 0;
};

}  // namespace sdl
