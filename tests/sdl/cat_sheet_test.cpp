// The 52 cats side by side: a contact sheet to look at, and a check that no two levels
// look alike at the size a board draws them, also as players with the three common colour-vision
// deficiencies see them (full protanopia, deuteranopia and tritanopia, simulated).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "frontends/sdl/offscreen.h"
#include "frontends/sdl/runtime.h"
#include "frontends/sdl/sprite_cache.h"

namespace {

constexpr int kLevels = 52;
constexpr int kColumns = 8;
constexpr int kTile = 90;  // about the size of a cat on a full board

// A cat's tile as a coarse grid of average colours: what a player tells apart at a glance.
using Thumb = std::array<std::array<float, 3>, 36>;
using Matrix = std::array<std::array<float, 3>, 3>;

// How a colour looks to a player: the eye's simulation matrix in linear light (Machado, Oliveira
// and Fernandes 2009, severity 1), the identity for normal vision.
struct Vision {
  const char* name;
  Matrix m;
};
constexpr std::array kVisions{
    Vision{"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    Vision{"protanopia",
           {{{0.152286f, 1.052583f, -0.204868f},
             {0.114503f, 0.786281f, 0.099216f},
             {-0.003882f, -0.048116f, 1.051998f}}}},
    Vision{"deuteranopia",
           {{{0.367322f, 0.860646f, -0.227968f},
             {0.280085f, 0.672501f, 0.047413f},
             {-0.011820f, 0.042940f, 0.968881f}}}},
    Vision{"tritanopia",
           {{{1.255528f, -0.076749f, -0.178779f},
             {-0.078411f, 0.930809f, 0.147602f},
             {0.004733f, 0.691367f, 0.303900f}}}},
};

float ToLinear(float c) {
  c /= 255.f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToDisplay(float l) {
  l = std::clamp(l, 0.f, 1.f);
  return 255.f * (l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1 / 2.4f) - 0.055f);
}

std::array<float, 3> Seen(const Matrix& m, const SDL_Color& c) {
  const float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
  return {ToDisplay(m[0][0] * r + m[0][1] * g + m[0][2] * b),
          ToDisplay(m[1][0] * r + m[1][1] * g + m[1][2] * b),
          ToDisplay(m[2][0] * r + m[2][1] * g + m[2][2] * b)};
}

Thumb ThumbOf(SDL_Surface* s, int x0, int y0, const Matrix& eye) {
  Thumb t{};
  std::array<int, 36> counts{};
  const auto* px = static_cast<const Uint32*>(s->pixels);
  for (int j = 0; j < kTile; ++j)
    for (int i = 0; i < kTile; ++i) {
      SDL_Color c;
      SDL_GetRGBA(px[(y0 + j) * (s->pitch / 4) + x0 + i], s->format, &c.r, &c.g, &c.b, &c.a);
      const int cell = (j * 6 / kTile) * 6 + i * 6 / kTile;
      const std::array<float, 3> seen = Seen(eye, c);
      t[cell][0] += seen[0];
      t[cell][1] += seen[1];
      t[cell][2] += seen[2];
      ++counts[cell];
    }
  for (int k = 0; k < 36; ++k)
    for (float& v : t[k]) v /= static_cast<float>(counts[k]);
  return t;
}

// The mean colour distance of two thumbs' cells.
float Distance(const Thumb& a, const Thumb& b) {
  float sum = 0;
  for (int k = 0; k < 36; ++k)
    sum += std::sqrt(std::pow(a[k][0] - b[k][0], 2.f) + std::pow(a[k][1] - b[k][1], 2.f) +
                     std::pow(a[k][2] - b[k][2], 2.f));
  return sum / 36;
}

TEST(CatSheet, EveryLevelLooksDifferentFromEveryOther) {
  std::string error;
  auto runtime = sdl::Runtime::Start(false, &error);
  ASSERT_TRUE(runtime) << error;
  const int rows = (kLevels + kColumns - 1) / kColumns;
  SDL_Surface* sheet =
      SDL_CreateRGBSurfaceWithFormat(0, kColumns * kTile, rows * kTile, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(sheet, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sheet);
  ASSERT_NE(renderer, nullptr);
  std::vector<std::vector<Thumb>> thumbs(kVisions.size());
  {
    sdl::SpriteCache sprites(renderer, std::string(PURRMERGE_SOURCE_ASSETS) + "/sprites");
    SDL_SetRenderDrawColor(renderer, 251, 231, 198, 255);  // the board's paper
    SDL_RenderClear(renderer);
    for (int level = 1; level <= kLevels; ++level) {
      char name[16];
      std::snprintf(name, sizeof name, "cat_%02d", level);
      const sdl::Raster* t = sprites.Get(name, kTile, kTile);
      ASSERT_NE(t, nullptr) << name;
      const SDL_FRect dst{static_cast<float>((level - 1) % kColumns * kTile),
                          static_cast<float>((level - 1) / kColumns * kTile), kTile, kTile};
      SDL_RenderCopyF(renderer, t->texture, nullptr, &dst);
    }
    SDL_RenderPresent(renderer);
    for (std::size_t v = 0; v < kVisions.size(); ++v)
      for (int level = 1; level <= kLevels; ++level)
        thumbs[v].push_back(
            ThumbOf(sheet, (level - 1) % kColumns * kTile, (level - 1) / kColumns * kTile, kVisions[v].m));
  }
  ASSERT_TRUE(sdl::SavePng(sheet, ::testing::TempDir() + "cat_sheet.png", &error)) << error;
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(sheet);
  for (std::size_t v = 0; v < kVisions.size(); ++v)
    for (int a = 0; a < kLevels; ++a)
      for (int b = a + 1; b < kLevels; ++b)
        EXPECT_GT(Distance(thumbs[v][a], thumbs[v][b]), 9.f)
            << "levels " << a + 1 << " and " << b + 1 << " look alike with " << kVisions[v].name;
}

}  // namespace
