// Labels in Latin, Vietnamese and Thai: every glyph comes from a font that has it, Thai marks
// are shaped onto their letters, and long labels shrink into their boxes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include "frontends/sdl/font_set.h"
#include "frontends/sdl/runtime.h"
#include "frontends/sdl/text_layout.h"
#include "frontends/sdl/text_renderer.h"

namespace {

constexpr int kPx = 40;
// No Noto font has a glyph for this private-use code point: it draws as the missing-glyph box.
constexpr char32_t kMissing = 0x10FFFD;

class TextTest : public ::testing::Test {
 protected:
  // gtest skips the test body when SetUp fails with an ASSERT, but still calls TearDown, where
  // resetting an empty pointer does nothing.
  void SetUp() override {
    std::string error;
    runtime_ = sdl::Runtime::Start(false, &error);
    ASSERT_TRUE(runtime_) << error;
    fonts_ = std::make_unique<sdl::FontSet>(sdl::FontSet::FindDir());
    ASSERT_TRUE(fonts_->ok()) << "no fonts in " << fonts_->dir();
  }
  void TearDown() override {
    // The fonts go before the runtime, the reverse of the order in SetUp, because SDL_ttf must
    // still be running when a font is closed.
    fonts_.reset();
    runtime_.reset();
  }

  // The glyph of `c` rendered alone with `font` as a row-major alpha mask.
  std::vector<Uint8> Glyph(int font, char32_t c, int& w, int& h) {
    TTF_Font* f = fonts_->Get(font, kPx);
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, c, SDL_Color{255, 255, 255, 255});
    // An empty mask means the glyph could not be rendered. `w` and `h` then keep the caller's
    // values, which is why the caller starts them at zero.
    if (!s) return {};
    // In this format each pixel is one 32-bit word with alpha in the top byte, which is what the
    // shift by 24 below reads.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    w = argb->w;
    h = argb->h;
    std::vector<Uint8> alpha;
    // The pitch counts bytes and the pixels are read as 4-byte words, hence the division by 4:
    // with a pitch of 80, the pixel at x = 3, y = 2 is word 2 * 80 / 4 + 3 = 43.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        alpha.push_back(static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x] >> 24);
    SDL_FreeSurface(argb);
    return alpha;
  }

  std::unique_ptr<sdl::Runtime> runtime_;
  std::unique_ptr<sdl::FontSet> fonts_;
};

const char* const kLabels[] = {
    "Chào mừng đến với trò chơi mèo! Giá: 1.000 đồng",
    "Mở khóa giường mới — Xem video",
    "ยินดีต้อนรับสู่เกมแมว",
    "ซื้อแมว ราคา 100 เหรียญ ปิดเสียง",
    "Mèo แมว Cat 1.23K",
};

TEST_F(TextTest, EveryCharacterOfLatinVietnameseAndThaiLabelsHasARealGlyph) {
  for (const char* label : kLabels) {
    sdl::TextLayoutDef def;
    def.px = kPx;
    // Without fitting, the layout keeps 40 pixels, the same size at which Glyph renders.
    def.fit = false;
    const sdl::TextLayout layout = sdl::LayOutText(*fonts_, label, def);
    EXPECT_EQ(layout.missing, 0) << label;
    EXPECT_GT(layout.w, 0) << label;

    for (const sdl::ScriptRun& run : sdl::SplitRuns(sdl::DecodeUtf8(label))) {
      for (char32_t c : run.text) {
        // A space has no ink to compare.
        if (c == U' ') continue;
        // Digits and punctuation belong to no script of their own, so the 100 in a Thai label is
        // looked up as Latin.
        const int font =
            fonts_->FontFor(c, run.script == sdl::Script::Common ? sdl::Script::Latin : run.script);
        ASSERT_GE(font, 0) << label << ": U+" << std::hex << static_cast<unsigned>(c);
        // Marks have no box of their own; letters must not look like the missing-glyph box.
        int w = 0, h = 0, tw = 0, th = 0;
        const auto glyph = Glyph(font, c, w, h);
        // The box is rendered with the same font as the character, since its look and size may
        // differ from font to font.
        const auto tofu = Glyph(font, kMissing, tw, th);
        ASSERT_FALSE(tofu.empty());
        // Only an exact match in width, height and every alpha value counts as the box. A glyph
        // with an empty mask passes, as the box's mask was just found not to be empty.
        EXPECT_FALSE(w == tw && h == th && glyph == tofu)
            << label << ": U+" << std::hex << static_cast<unsigned>(c) << " draws as the missing-glyph box";
      }
    }
  }
}

TEST_F(TextTest, ACharacterNoFontHasIsCountedAsMissing) {
  sdl::TextLayoutDef def;
  def.px = kPx;
  // The A has a glyph and the private-use character has none, so a count of 1 also shows that the
  // A is not counted.
  const std::string text = "A" + sdl::EncodeUtf8(std::u32string(1, kMissing));
  EXPECT_EQ(sdl::LayOutText(*fonts_, text, def).missing, 1);
}

TEST_F(TextTest, ThaiMarksAreShapedOntoTheirLettersAndMixedLabelsUseOneFontPerScript) {
  sdl::TextLayoutDef def;
  def.px = kPx;
  def.fit = false;
  const auto base = sdl::LayOutText(*fonts_, "ท", def);
  const auto marked = sdl::LayOutText(*fonts_, "ที่", def);  // two marks stacked above
  // A letter and its marks share a script, so they must stay in one piece; split up, the marks
  // could not be shaped onto the letter.
  ASSERT_EQ(marked.pieces.size(), 1u);
  EXPECT_LE(marked.w, base.w + 2) << "marks take no room of their own when shaped";

  const auto mixed = sdl::LayOutText(*fonts_, "Mèo แมว", def);
  // Two pieces, not three: the space between the words joins a neighbour instead of forming a
  // piece.
  ASSERT_EQ(mixed.pieces.size(), 2u);
  EXPECT_NE(mixed.pieces[0].font, mixed.pieces[1].font);
  EXPECT_EQ(mixed.pieces[1].script, sdl::Script::Thai);
  EXPECT_GT(mixed.pieces[1].x, 0);
}

TEST_F(TextTest, LabelsShrinkToFitTheirBoxAndWrapWhenTheBoxIsTall) {
  sdl::TextLayoutDef def;
  def.px = 48;
  def.boxW = 200;
  def.boxH = 60;
  const auto fitted = sdl::LayOutText(*fonts_, "Watch a video to open a new bed", def);
  EXPECT_LE(fitted.w, 200);
  EXPECT_LE(fitted.h, 60);
  EXPECT_LT(fitted.px, 48);

  // Only the height changes, from 60 to 400, so the line breaks must come from the taller box.
  def.boxH = 400;
  const auto wrapped = sdl::LayOutText(*fonts_, "Watch a video to open a new bed", def);
  EXPECT_EQ(wrapped.px, 48) << "room for several lines: wrapped, not shrunk";
  EXPECT_LE(wrapped.w, 200);
  EXPECT_GT(wrapped.h, 2 * 48);

  // This is the 200 by 60 box that forced a smaller size above; with `fit` off the size must stay
  // at 48.
  def.fit = false;
  def.boxH = 60;
  EXPECT_EQ(sdl::LayOutText(*fonts_, "Watch a video to open a new bed", def).px, 48);
}

TEST_F(TextTest, DrawnLabelsPutInkInsideTheirBox) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 400, 100, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  {
    // The inner scope ends the TextRenderer while the SDL_Renderer it draws with still exists.
    sdl::TextRenderer text(r, *fonts_);
    for (const char* label : kLabels) {
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
      sdl::TextStyle style;
      style.px = 36;
      style.shadow = false;
      text.Draw(label, SDL_FRect{10, 10, 380, 80}, style);
      // Presenting carries out the queued drawing, so the pixels of `target` can be read directly
      // afterwards.
      SDL_RenderPresent(r);
      int ink = 0, outside = 0;
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x) {
          // The lowest byte is blue. On the black background, values up to 128 are ignored, which
          // leaves out the faint edges of letters.
          const bool lit =
              (static_cast<const Uint32*>(target->pixels)[y * target->pitch / 4 + x] & 0xFF) > 128;
          // The box spans 10 to 390 by 10 to 90; two pixels of tolerance on each side make it 8 to
          // 392 by 8 to 92.
          const bool in = x >= 8 && x < 392 && y >= 8 && y < 92;
          ink += lit && in;
          outside += lit && !in;
        }
      EXPECT_GT(ink, 300) << label;
      EXPECT_EQ(outside, 0) << label << " spills out of its box";
    }
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

}  // namespace
