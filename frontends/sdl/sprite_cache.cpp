#include "frontends/sdl/sprite_cache.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include <SDL_image.h>
#include <spdlog/spdlog.h>

namespace sdl {
namespace {

constexpr std::size_t kMaxTextures = 600;

// Rounds a pixel size up to a step that grows with the size (8 px, or 1/16 of it).
int Bucket(float px) {
  const int n = std::max(1, static_cast<int>(std::ceil(px)));
  const int step = std::max(8, n / 16);
  return (n + step - 1) / step * step;
}

std::string ReadFile(const std::filesystem::path& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
  if (!rw) return {};
  std::string data;
  const Sint64 size = SDL_RWsize(rw);
  if (size > 0) {
    data.resize(static_cast<std::size_t>(size));
    data.resize(SDL_RWread(rw, data.data(), 1, data.size()));
  }
  SDL_RWclose(rw);
  return data;
}

// Size from the root element's viewBox, and the nine-slice insets if it declares them.
void Measure(const std::string& svg, float& w, float& h, float& slice) {
  static const std::regex viewBox(
      R"re(viewBox\s*=\s*"\s*[-\d.]+[\s,]+[-\d.]+[\s,]+([\d.]+)[\s,]+([\d.]+))re");
  static const std::regex sliced(R"re(data-slice\s*=\s*"\s*([\d.]+))re");
  std::smatch m;
  if (std::regex_search(svg, m, viewBox)) {
    w = std::stof(m[1]);
    h = std::stof(m[2]);
  }
  if (std::regex_search(svg, m, sliced)) slice = std::stof(m[1]);
  if (slice * 2 >= std::min(w, h)) slice = 0;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir)
    : renderer_(renderer), dir_(std::move(spritesDir)) {}

SpriteCache::~SpriteCache() { Clear(); }

void SpriteCache::Clear() {
  for (auto& [key, texture] : textures_) SDL_DestroyTexture(texture);
  textures_.clear();
}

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

SDL_Texture* SpriteCache::GetScaled(const std::string& name, float pixelsPerUnit) {
  const Source& source = Load(name);
  if (!source.ok || source.width <= 0) return nullptr;
  // Scales are kept in steps of 1/16 so a smooth resize reuses rasters.
  const float k = std::max(1.f, std::round(pixelsPerUnit * 16)) / 16;
  const int w = std::max(1, static_cast<int>(std::lround(source.width * k)));
  const int h = std::max(1, static_cast<int>(std::lround(source.height * k)));
  return Rasterise(name, source, w, h);
}

SDL_Texture* SpriteCache::Get(const std::string& name, float w, float h, float* aspect) {
  const Source& source = Load(name);
  if (aspect) *aspect = source.aspect;
  if (!source.ok || w < 1 || h < 1) return nullptr;
  // Rasterise to fill the box in the sprite's own aspect: the larger side decides.
  float rw = w, rh = h;
  if (rw / rh > source.aspect) {
    rh = rw / source.aspect;
  } else {
    rw = rh * source.aspect;
  }
  return Rasterise(name, source, Bucket(rw), Bucket(rh));
}

SDL_Texture* SpriteCache::Rasterise(const std::string& name, const Source& source, int w, int h) {
  const auto key = std::make_tuple(name, w, h);
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  if (textures_.size() >= kMaxTextures) Clear();
  SDL_RWops* rw_ops = SDL_RWFromConstMem(source.svg.data(), static_cast<int>(source.svg.size()));
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw_ops, w, h);
  SDL_RWclose(rw_ops);
  if (!surface) {
    spdlog::warn("sprite \"{}\" could not be rasterised: {}", name, IMG_GetError());
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  textures_.emplace(key, texture);
  return texture;
}

}  // namespace sdl
