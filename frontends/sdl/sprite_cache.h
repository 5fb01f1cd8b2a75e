#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include <SDL.h>

namespace sdl {

// One rasterised picture: its texture, its size in pixels, and whether every pixel is opaque
// (then it can be drawn without blending while it is drawn at full opacity).
struct Raster {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  bool opaque = false;
  // When it was last asked for (the cache's own count), so the least used go first.
  std::uint64_t used = 0;
};

// Sprites by name, rasterised from SVG files at the size they are drawn, so they stay sharp
// at any window size. A sprite at rest gets a raster of exactly its box, drawn without any
// scaling; one changing size is drawn from rasters rounded up to steps, so a resize or a
// pop-in does not rasterise every frame. Past a limit the least recently used rasters go.
class SpriteCache {
 public:
  SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The sprite rasterised to fit `w` x `h` pixels (aspect kept, size rounded up to a step),
  // or null when there is no such sprite (the caller draws a placeholder). `aspect` receives
  // the sprite's width over height.
  const Raster* Get(const std::string& name, float w, float h, float* aspect = nullptr);
  // The sprite rasterised to exactly `w` x `h` pixels (stretched as a box of that size shows
  // it), or null when there is no such sprite. With a `tint` other than white the colour is
  // multiplied in, as a colour mod would do while drawing: an opaque sprite drawn in a colour
  // is then copied as it is.
  const Raster* GetExact(const std::string& name, int w, int h, SDL_Color tint = {255, 255, 255, 255});
  // Whether a sprite file exists for `name`.
  bool Has(const std::string& name);
  // Corner insets (in the sprite's own units) of a sprite drawn as nine slices, 0 for none:
  // a panel or button keeps its rounded corners at any size.
  float Slice(const std::string& name);
  // Width of the sprite in its own units.
  float Width(const std::string& name) { return Load(name).width; }
  // The sprite rasterised at `pixelsPerUnit` of its own units (for nine-slice drawing).
  const Raster* GetScaled(const std::string& name, float pixelsPerUnit);
  // A nine-slice sprite composed once at exactly `w` x `h` pixels with corners of
  // `pixelsPerUnit` (what drawing its nine slices into that box gives), or null when the
  // renderer cannot draw into textures.
  const Raster* GetSliced(const std::string& name, int w, int h, float pixelsPerUnit);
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
  // What a raster is of: the sprite at a size, drawn whole, exactly, or composed of slices.
  enum class Kind { Fitted, Exact, Sliced };
  // The sprite, the kind, the size and the tint (RGB, white for none).
  using Key = std::tuple<std::string, Kind, int, int, Uint32>;
  const Source& Load(const std::string& name);
  // The sprite at `w` x `h` pixels (stretched when that is not its aspect).
  const Raster* Rasterise(const Key& key, const Source& source, int w, int h,
                          SDL_Color tint = {255, 255, 255, 255});
  const Raster* Keep(const Key& key, SDL_Surface* surface);
  // Makes room for one more raster: past the limit the less recently used half goes, so a
  // board of many sprites popping in and out keeps the rasters it draws every second.
  void Reserve();
  const Raster* Touch(Raster& raster) {
    raster.used = ++uses_;
    return &raster;
  }

  SDL_Renderer* renderer_;
  std::filesystem::path dir_;
  std::map<std::string, Source> sources_;
  std::map<Key, Raster> textures_;
  std::uint64_t uses_ = 0;
};

}  // namespace sdl
