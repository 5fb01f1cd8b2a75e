// The quick ways of drawing a raster give the pixels of the plain ones: a panel composed once
// and copied is its nine slices drawn one by one, an opaque picture copied without blending is
// the picture blended, and a colour baked into an opaque raster is the colour applied while
// drawing. Each pair is drawn over the same patterned backdrop with the software renderer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>

#include "frontends/sdl/nine_slice.h"
#include "frontends/sdl/runtime.h"
#include "frontends/sdl/sprite_cache.h"

namespace {

constexpr int kW = 420, kH = 320;

class RasterPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    runtime_ = sdl::Runtime::Start(false, &error);
    ASSERT_TRUE(runtime_) << error;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface_);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_TRUE(renderer_) << SDL_GetError();
    sprites_ =
        std::make_unique<sdl::SpriteCache>(renderer_, std::string(PURRMERGE_SOURCE_ASSETS) + "/sprites");
  }
  void TearDown() override {
    sprites_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    runtime_.reset();
  }

  // A backdrop of opaque stripes in several colours, so blending shows in every channel.
  void Backdrop() {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (int x = 0; x < kW; x += 7) {
      SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(x * 5), static_cast<Uint8>(255 - x), 90, 255);
      const SDL_Rect stripe{x, 0, 7, kH};
      SDL_RenderFillRect(renderer_, &stripe);
    }
  }
  std::vector<Uint32> Pixels() {
    std::vector<Uint32> pixels(static_cast<std::size_t>(kW) * kH);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4);
    return pixels;
  }
  // The largest difference of one colour channel between two frames.
  static int MaxDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
      for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xff) -
                                       static_cast<int>((b[i] >> shift) & 0xff)));
    return most;
  }

  std::unique_ptr<sdl::Runtime> runtime_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<sdl::SpriteCache> sprites_;
};

TEST_F(RasterPathsTest, AComposedPanelIsItsNineSlices) {
  struct Case {
    const char* sprite;
    int w, h;
    float pixelsPerUnit;
  };
  // Resting scale, shrunk corners, a box barely larger than its corners, an odd size.
  const Case cases[] = {{"popup_panel", 400, 300, 1},
                        {"popup_panel", 150, 90, 0.5f},
                        {"message_panel", 64, 41, 0.25f},
                        {"shop_row", 333, 77, 0.75f},
                        {"input_back", 201, 53, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sprite) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
    const float inset = sprites_->Slice(c.sprite);
    ASSERT_GT(inset, 0);
    const SDL_FRect dst{9, 11, static_cast<float>(c.w), static_cast<float>(c.h)};

    Backdrop();
    const sdl::Raster* slices = sprites_->GetScaled(c.sprite, c.pixelsPerUnit);
    ASSERT_TRUE(slices);
    SDL_SetTextureBlendMode(slices->texture, SDL_BLENDMODE_BLEND);
    sdl::DrawNineSlices(renderer_, slices->texture, inset,
                        static_cast<float>(slices->w) / sprites_->Width(c.sprite), dst);
    const auto sliced = Pixels();

    Backdrop();
    const sdl::Raster* panel = sprites_->GetSliced(c.sprite, c.w, c.h, c.pixelsPerUnit);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->w, c.w);
    EXPECT_EQ(panel->h, c.h);
    SDL_RenderCopyF(renderer_, panel->texture, nullptr, &dst);
    // The software renderer rounds its blend a little differently when it also scales.
    EXPECT_LE(MaxDifference(sliced, Pixels()), 2);
  }
}

TEST_F(RasterPathsTest, AnOpaqueRasterCopiedIsTheRasterBlendedAndATintBakedInIsTheTintDrawn) {
  struct Case {
    const char* sprite;
    int w, h;
    SDL_Color tint;
  };
  // At the picture's own aspect (9:16), where its raster has no partly covered edge.
  const Case cases[] = {{"background", 162, 288, {255, 255, 255, 255}},
                        {"background", 81, 144, {200, 120, 40, 255}},
                        {"background", 45, 80, {0, 255, 128, 255}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const sdl::Raster* plain = sprites_->GetExact(c.sprite, c.w, c.h);
    ASSERT_TRUE(plain);
    ASSERT_TRUE(plain->opaque) << "the backdrop picture has no transparent pixel";
    EXPECT_EQ(plain->w, c.w);
    EXPECT_EQ(plain->h, c.h);
    const SDL_Rect dst{5, 7, c.w, c.h};

    Backdrop();
    SDL_SetTextureBlendMode(plain->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(plain->texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_RenderCopy(renderer_, plain->texture, nullptr, &dst);
    const auto blended = Pixels();

    Backdrop();
    const sdl::Raster* baked = sprites_->GetExact(c.sprite, c.w, c.h, c.tint);
    ASSERT_TRUE(baked);
    SDL_SetTextureBlendMode(baked->texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(baked->texture, 255, 255, 255);
    SDL_RenderCopy(renderer_, baked->texture, nullptr, &dst);
    EXPECT_LE(MaxDifference(blended, Pixels()), 1);
    SDL_SetTextureColorMod(plain->texture, 255, 255, 255);
  }
}

TEST_F(RasterPathsTest, ARasterWithAnyTransparentPixelIsNeverTakenForOpaque) {
  // A cat has a clear surround; the backdrop stretched off its aspect leaves a partly covered
  // edge row.
  for (auto [sprite, w, h] : {std::tuple{"cat_01", 120, 120}, std::tuple{"background", 97, 173}}) {
    const sdl::Raster* raster = sprites_->GetExact(sprite, w, h);
    ASSERT_TRUE(raster) << sprite;
    EXPECT_FALSE(raster->opaque) << sprite;
  }
}

}  // namespace
