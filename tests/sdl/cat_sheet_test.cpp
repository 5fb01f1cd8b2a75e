// The 52 cats side by side: a contact sheet to look at, and a check that no two levels
// look alike at the size a board draws them.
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

Thumb ThumbOf(SDL_Surface* s, int x0, int y0) {
  Thumb t{};
  std::array<int, 36> counts{};
  const auto* px = static_cast<const Uint32*>(s->pixels);
  for (int j = 0; j < kTile; ++j)
    for (int i = 0; i < kTile; ++i) {
      SDL_Color c;
      SDL_GetRGBA(px[(y0 + j) * (s->pitch / 4) + x0 + i], s->format, &c.r, &c.g, &c.b, &c.a);
      const int cell = (j * 6 / kTile) * 6 + i * 6 / kTile;
      t[cell][0] += c.r;
      t[cell][1] += c.g;
      t[cell][2] += c.b;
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
  std::vector<Thumb> thumbs;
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
    for (int level = 1; level <= kLevels; ++level)
      thumbs.push_back(ThumbOf(sheet, (level - 1) % kColumns * kTile, (level - 1) / kColumns * kTile));
  }
  ASSERT_TRUE(sdl::SavePng(sheet, ::testing::TempDir() + "cat_sheet.png", &error)) << error;
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(sheet);
  for (int a = 0; a < kLevels; ++a)
    for (int b = a + 1; b < kLevels; ++b)
      EXPECT_GT(Distance(thumbs[a], thumbs[b]), 9.f)
          << "levels " << a + 1 << " and " << b + 1 << " look alike";
}

}  // namespace
