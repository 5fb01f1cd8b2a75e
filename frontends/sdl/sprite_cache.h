#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include <SDL.h>

namespace sdl {

// Sprites by name, rasterised from SVG files at the size they are drawn, so they stay sharp
// at any window size. Sizes are rounded up to steps so a resize or a pop-in does not
// rasterise every frame; the cache empties itself when it grows too big.
class SpriteCache {
 public:
  SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The sprite rasterised to fit `w` x `h` pixels (aspect kept), or null when there is no
  // such sprite (the caller draws a placeholder). `aspect` receives the sprite's width over
  // height.
  SDL_Texture* Get(const std::string& name, float w, float h, float* aspect = nullptr);
  // Whether a sprite file exists for `name`.
  bool Has(const std::string& name);
  // Corner insets (in the sprite's own units) of a sprite drawn as nine slices, 0 for none:
  // a panel or button keeps its rounded corners at any size.
  float Slice(const std::string& name);
  // Width of the sprite in its own units.
  float Width(const std::string& name) { return Load(name).width; }
  // The sprite rasterised at `pixelsPerUnit` of its own units (for nine-slice drawing).
  SDL_Texture* GetScaled(const std::string& name, float pixelsPerUnit);
  // Drops every raster (the window changed size).
  void Clear();
  std::size_t size() const { return textures_.size(); }

 private:
  struct Source {
    std::string svg;
    float aspect = 1;
    float width = 0, height = 0;
    float slice = 0;
    bool ok = false;
  };
  const Source& Load(const std::string& name);
  SDL_Texture* Rasterise(const std::string& name, const Source& source, int w, int h);

  SDL_Renderer* renderer_;
  std::filesystem::path dir_;
  std::map<std::string, Source> sources_;
  std::map<std::tuple<std::string, int, int>, SDL_Texture*> textures_;
};

}  // namespace sdl
