/*
 * Turns named SVG files into textures at the pixel sizes drawing asks for and keeps both the SVG
 * text and the textures. A request first goes through Load, which reads and measures the file
 * once, then looks for a texture under name, kind, size and tint. On a miss, Rasterise makes a
 * surface and Keep uploads it, while GetSliced composes its texture on the renderer from a
 * GetScaled raster. Storing a texture can evict others, so a returned Raster pointer holds only
 * until a later request adds one or Clear runs.
 */
#include "frontends/sdl/sprite_cache.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <vector>

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include "frontends/sdl/nine_slice.h"

namespace sdl {
namespace {

// Fitted, exact and sliced rasters all count towards this one limit.
constexpr std::size_t kMaxTextures = 600;

// Rounds a pixel size up to a step that grows with the size (8 px, or 1/16 of it).
int Bucket(float px) {
  // The step stays 8 until n reaches 144: 100 px gives 104, while 300 px has a step of 18 and
  // gives 306.
  const int n = std::max(1, static_cast<int>(std::ceil(px)));
  const int step = std::max(8, n / 16);
  return (n + step - 1) / step * step;
}

// An empty result stands for a missing file as well as an empty one, and Load treats both as not
// found.
std::string ReadFile(const std::filesystem::path& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
  if (!rw) return {};
  std::string data;
  const Sint64 size = SDL_RWsize(rw);
  if (size > 0) {
    data.resize(static_cast<std::size_t>(size));
    // Shrinks the string to the bytes really read, so a short read leaves no zero padding in the
    // SVG.
    data.resize(SDL_RWread(rw, data.data(), 1, data.size()));
  }
  SDL_RWclose(rw);
  return data;
}

// Size from the root element's viewBox, and the nine-slice insets if it declares them.
void Measure(const std::string& svg, float& w, float& h, float& slice) {
  // Static, so each pattern is compiled once. The captures are the third and fourth viewBox
  // numbers, width and height.
  static const std::regex viewBox(
      R"re(viewBox\s*=\s*"\s*[-\d.]+[\s,]+[-\d.]+[\s,]+([\d.]+)[\s,]+([\d.]+))re");
  static const std::regex sliced(R"re(data-slice\s*=\s*"\s*([\d.]+))re");
  std::smatch m;
  if (std::regex_search(svg, m, viewBox)) {
    w = std::stof(m[1]);
    h = std::stof(m[2]);
  }
  if (std::regex_search(svg, m, sliced)) slice = std::stof(m[1]);
  // Insets that meet or cross leave no middle to stretch: a 100 x 40 sprite with insets of 20
  // counts as unsliced. Without a viewBox both sizes are 0, which also ends with no slice.
  if (slice * 2 >= std::min(w, h)) slice = 0;
}

constexpr Uint32 kWhite = 0xffffff;
// The tint's alpha is dropped, so tints differing only in alpha share a key.
Uint32 Rgb(SDL_Color c) { return static_cast<Uint32>(c.r) << 16 | static_cast<Uint32>(c.g) << 8 | c.b; }

// Multiplies the colour of every pixel of an ARGB8888 surface by `tint`, rounding as drawing
// with a colour mod does.
void Tint(SDL_Surface* surface, SDL_Color tint) {
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const Uint32 p = row[x];
      // Integer division truncates: a channel of 200 under a tint of 128 gives 100. Alpha is
      // carried over unchanged below.
      const Uint32 r = ((p >> 16) & 0xff) * tint.r / 255, g = ((p >> 8) & 0xff) * tint.g / 255,
                   b = (p & 0xff) * tint.b / 255;
      row[x] = (p & 0xff000000) | r << 16 | g << 8 | b;
    }
  }
}

// Whether every pixel of a 32-bit surface with alpha is fully opaque.
bool IsOpaque(SDL_Surface* surface) {
  // A surface without an alpha mask also answers false, which only costs the caller the unblended
  // drawing.
  if (!surface->format->Amask || surface->format->BytesPerPixel != 4) return false;
  const Uint32 mask = surface->format->Amask;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x)
      if ((row[x] & mask) != mask) return false;
  }
  return true;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir)
    : renderer_(renderer), dir_(std::move(spritesDir)) {}

// Destroys textures that belong to the renderer, so the renderer must outlive the cache.
SpriteCache::~SpriteCache() { Clear(); }

// Only textures go; the loaded sources stay, so the next request rasterises again without reading
// the disk.
void SpriteCache::Clear() {
  for (auto& [key, raster] : textures_) SDL_DestroyTexture(raster.texture);
  textures_.clear();
}

void SpriteCache::Reserve() {
  if (textures_.size() < kMaxTextures) return;
  std::vector<std::uint64_t> uses;
  uses.reserve(textures_.size());
  for (const auto& [key, raster] : textures_) uses.push_back(raster.used);
  // Touch gives out increasing stamps, so they are distinct: with 600 rasters the element at index
  // 300 is the median and the 300 older ones go.
  std::nth_element(uses.begin(), uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 2), uses.end());
  const std::uint64_t median = uses[uses.size() / 2];
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.used < median) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  if (textures_.size() >= kMaxTextures) Clear();
}

// Failures are stored too, so a missing sprite is looked up on disk and logged once. The reference
// stays valid because map nodes do not move and nothing erases from sources_.
const SpriteCache::Source& SpriteCache::Load(const std::string& name) {
  auto it = sources_.find(name);
  if (it != sources_.end()) return it->second;
  Source source;
  // Names come from scene data: keep them inside the sprites folder.
  if (!name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
      name.find("..") == std::string::npos) {
    source.svg = ReadFile(dir_ / (name + ".svg"));
    source.ok = !source.svg.empty();
    if (source.ok) {
      Measure(source.svg, source.width, source.height, source.slice);
      if (source.width > 0 && source.height > 0) source.aspect = source.width / source.height;
    }
  }
  if (!source.ok) spdlog::warn("sprite \"{}\" not found in {}; drawing a placeholder", name, dir_.string());
  return sources_.emplace(name, std::move(source)).first->second;
}

bool SpriteCache::Has(const std::string& name) { return Load(name).ok; }

float SpriteCache::Slice(const std::string& name) { return Load(name).slice; }

const Raster* SpriteCache::GetScaled(const std::string& name, float pixelsPerUnit) {
  const Source& source = Load(name);
  if (!source.ok || source.width <= 0) return nullptr;
  // Scales are kept in steps of 1/16 so a smooth resize reuses rasters.
  const float k = std::max(1.f, std::round(pixelsPerUnit * 16)) / 16;
  // With a scale of 1.3, k is 21/16 = 1.3125, so a sprite 40 units wide becomes 53 px.
  const int w = std::max(1, static_cast<int>(std::lround(source.width * k)));
  const int h = std::max(1, static_cast<int>(std::lround(source.height * k)));
  const Key key{name, Kind::Fitted, w, h, kWhite};
  if (auto it = textures_.find(key); it != textures_.end()) return Touch(it->second);
  return Rasterise(key, source, w, h);
}

const Raster* SpriteCache::Get(const std::string& name, float w, float h, float* aspect) {
  const Source& source = Load(name);
  // Set before the early return, so a caller drawing a placeholder still gets an aspect, 1 for a
  // missing sprite.
  if (aspect) *aspect = source.aspect;
  if (!source.ok || w < 1 || h < 1) return nullptr;
  // Rasterise to fill the box in the sprite's own aspect: the larger side decides.
  float rw = w, rh = h;
  // The result covers the box: at aspect 2 a 100 x 40 box becomes 100 x 50, then 104 x 56 after
  // Bucket.
  if (rw / rh > source.aspect) {
    rh = rw / source.aspect;
  } else {
    rw = rh * source.aspect;
  }
  const Key key{name, Kind::Fitted, Bucket(rw), Bucket(rh), kWhite};
  if (auto it = textures_.find(key); it != textures_.end()) return Touch(it->second);
  return Rasterise(key, source, Bucket(rw), Bucket(rh));
}

const Raster* SpriteCache::GetExact(const std::string& name, int w, int h, SDL_Color tint) {
  const Source& source = Load(name);
  if (!source.ok || w < 1 || h < 1) return nullptr;
  const Key key{name, Kind::Exact, w, h, Rgb(tint)};
  if (auto it = textures_.find(key); it != textures_.end()) return Touch(it->second);
  return Rasterise(key, source, w, h, tint);
}

const Raster* SpriteCache::GetSliced(const std::string& name, int w, int h, float pixelsPerUnit) {
  const Source& source = Load(name);
  if (!source.ok || source.slice <= 0 || w < 1 || h < 1 || !SDL_RenderTargetSupported(renderer_))
    return nullptr;
  const Key key{name, Kind::Sliced, w, h, kWhite};
  if (auto it = textures_.find(key); it != textures_.end()) return Touch(it->second);
  // Fetched before the render target changes. This may itself rasterise, store and evict.
  const Raster* slices = GetScaled(name, pixelsPerUnit);
  if (!slices) return nullptr;
  SDL_Texture* target =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) return nullptr;
  // The slices are copied as they are onto a clear texture: they never overlap, so the
  // composed panel blends onto the screen as its slices would one by one.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip;
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_RenderGetClipRect(renderer_, &clip);
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // Copying without blending keeps the slices' own colour and alpha. Blending onto the clear
  // texture would multiply colour by alpha here and again on the screen, darkening soft edges.
  SDL_SetTextureBlendMode(slices->texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(slices->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(slices->texture, 255);
  // Taken from the raster's real width, since rounding shifts the scale: 53 px for 40 units is
  // 1.325, not the 1.3 asked for.
  const float pixels = static_cast<float>(slices->w) / std::max(1.f, source.width);
  DrawNineSlices(renderer_, slices->texture, source.slice, pixels,
                 SDL_FRect{0, 0, static_cast<float>(w), static_cast<float>(h)});
  // The raster is shared through the cache, so its blend mode must be put back for other users.
  SDL_SetTextureBlendMode(slices->texture, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, previous);
  // The clip follows the target, so that it applies to the restored one; null turns clipping off.
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
  // Runs after the last use of the slices, because eviction may destroy their texture.
  Reserve();
  return Touch(textures_.emplace(key, Raster{target, w, h, false}).first->second);
}

// A failure returns null and stores nothing, so the next request tries again.
const Raster* SpriteCache::Rasterise(const Key& key, const Source& source, int w, int h, SDL_Color tint) {
  const std::string& name = std::get<0>(key);
  // An exact raster is drawn at the box's own aspect: rasterise to cover it, then fit it.
  int rw = w, rh = h;
  if (std::get<1>(key) == Kind::Exact) {
    // At aspect 2, a 100 x 40 box is rasterised at 100 x 50 and a 100 x 60 box at 120 x 60, so the
    // later fit only shrinks.
    if (static_cast<float>(w) / static_cast<float>(h) > source.aspect) {
      rh = static_cast<int>(std::ceil(static_cast<float>(w) / source.aspect));
    } else {
      rw = static_cast<int>(std::ceil(static_cast<float>(h) * source.aspect));
    }
  }
  SDL_RWops* rw_ops = SDL_RWFromConstMem(source.svg.data(), static_cast<int>(source.svg.size()));
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw_ops, rw, rh);
  SDL_RWclose(rw_ops);
  if (!surface) {
    spdlog::warn("sprite \"{}\" could not be rasterised: {}", name, IMG_GetError());
    return nullptr;
  }
  // In the screen's own pixel format: drawing needs no conversion of each pixel.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (!converted) return nullptr;
  if (std::get<1>(key) == Kind::Exact && (converted->w != w || converted->h != h)) {
    SDL_Surface* fitted = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (fitted && SDL_SoftStretchLinear(converted, nullptr, fitted, nullptr) != 0) {
      SDL_FreeSurface(fitted);
      fitted = nullptr;
    }
    SDL_FreeSurface(converted);
    if (!fitted) return nullptr;
    converted = fitted;
  }
  // Comes after the conversion because Tint assumes ARGB8888 pixels.
  if (Rgb(tint) != kWhite) Tint(converted, tint);
  return Keep(key, converted);
}

// Takes ownership of the surface and frees it on both paths; opacity must be read before that.
const Raster* SpriteCache::Keep(const Key& key, SDL_Surface* surface) {
  Raster raster{nullptr, surface->w, surface->h, IsOpaque(surface)};
  raster.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!raster.texture) return nullptr;
  SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_BLEND);
  // Making room before the insert keeps the new raster, whose stamp is still 0, from being the
  // first evicted.
  Reserve();
  return Touch(textures_.emplace(key, raster).first->second);
}

}  // namespace sdl
