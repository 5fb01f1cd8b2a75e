// Colour tags in labels: the tags go, the stretch they enclose gets its colour, and a colour
// carries over a wrapped line; anything that is not a well-formed tag stays as text.
#include "frontends/sdl/text_markup.h"

#include <gtest/gtest.h>

#include "frontends/sdl/font_set.h"
#include "frontends/sdl/runtime.h"
#include "frontends/sdl/text_layout.h"

namespace {

// The text of the laid-out pieces, each with its colour index: "[-1]Collect [0]30[-1] more".
std::string Pieces(const sdl::TextLayout& layout) {
  std::string out;
  // Neither a colour index nor the -1 of untagged text, so the first piece always prints its
  // colour.
  int color = -2;
  for (const sdl::TextPiece& p : layout.pieces) {
    // Neighbouring pieces of one colour run together, so the expected strings do not depend on
    // where the layout splits a stretch.
    if (p.color != color) out += "[" + std::to_string(p.color) + "]";
    color = p.color;
    out += p.utf8;
  }
  return out;
}

// The markup's text with its markers written as [n].
std::string Marked(const sdl::Markup& m) {
  std::string out;
  for (char32_t c : m.text) {
    if (sdl::IsColorMarker(c)) {
      out += "[" + std::to_string(sdl::MarkerColor(c)) + "]";
    } else {
      out += sdl::EncodeUtf8(std::u32string(1, c));
    }
  }
  return out;
}

TEST(TextMarkup, AnAmountsSuffixIsSetApartByAThinSpaceAndItsOwnShade) {
  struct Case {
    const char* text;
    const char* marked;  // the thin space written as "_"
  };
  const Case cases[] = {
      {"8.14O", "8.14_[0]O[-1]"},
      {"112SEP", "112_[0]SEP[-1]"},
      {"+1.57K/s", "+1.57_[0]K[-1]/s"},
      {"7QT and 2S", "7_[0]QT[-1] and 2_[1]S[-1]"},
      {"<color=orange>30K</color>", "[0]30_[1]K[0][-1]"},
      // Not amounts: a letter after the suffix, a number glued to a word, no digit before.
      {"5Kittens", "5Kittens"},
      {"TASK1B", "TASK1B"},
      {"Level 2", "Level 2"},
      {"OK", "OK"},
      {"10 iPhone", "10 iPhone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const sdl::Markup m = sdl::ParseMarkup(sdl::DecodeUtf8(c.text));
    std::string marked = Marked(m);
    for (std::size_t at; (at = marked.find("\u2009")) != std::string::npos;) marked.replace(at, 3, "_");
    EXPECT_EQ(marked, c.marked);
  }
  // The shade differs from the label's own colour, dark or light, and keeps its opacity.
  for (const engine::Color label : {engine::Color{0.18f, 0.6f, 0.23f, 1}, engine::Color{1, 1, 1, 0.5f}}) {
    const engine::Color shade = sdl::SuffixShade(label);
    EXPECT_GT(std::abs(shade.r - label.r) + std::abs(shade.g - label.g) + std::abs(shade.b - label.b), 0.3f);
    EXPECT_EQ(shade.a, label.a);
  }
}

TEST(TextMarkup, TagsBecomeColourMarkersAndAnythingElseStaysText) {
  struct Case {
    const char* text;
    const char* marked;
    std::size_t colors;
  };
  // A closing tag returns to the enclosing colour: in the second case red is 0, the nested green
  // 1, the first close goes back to 0 and the last to -1. An unknown name, a close without an
  // opening, five hex digits or a missing bracket leaves the text unchanged and adds no colour.
  const Case cases[] = {
      {"Collect <color=orange>30</color> more", "Collect [0]30[-1] more", 1},
      {"<color=red>a<color=#00ff00>b</color>c</color>d", "[0]a[1]b[0]c[-1]d", 2},
      {"<color=mauve>x</color>", "<color=mauve>x</color>", 0},
      {"a </color> b", "a </color> b", 0},
      {"<color=#12345>x", "<color=#12345>x", 0},
      {"<color=orange", "<color=orange", 0},
      {"no tags", "no tags", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const sdl::Markup m = sdl::ParseMarkup(sdl::DecodeUtf8(c.text));
    EXPECT_EQ(Marked(m), c.marked);
    EXPECT_EQ(m.colors.size(), c.colors);
  }
  const sdl::Markup orange = sdl::ParseMarkup(sdl::DecodeUtf8("<color=orange>x</color>"));
  EXPECT_FLOAT_EQ(orange.colors[0].r, 1);
  // Orange has a green value of 165, and 165 / 255 is about 0.647.
  EXPECT_NEAR(orange.colors[0].g, 0.647f, 0.001f);
  const sdl::Markup seeThrough = sdl::ParseMarkup(sdl::DecodeUtf8("<color=#ff000080>x</color>"));
  // The last two of eight hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(seeThrough.colors[0].a, 0.5f, 0.01f);
}

class MarkupLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    runtime_ = sdl::Runtime::Start(false, &error);
    ASSERT_TRUE(runtime_) << error;
    fonts_ = std::make_unique<sdl::FontSet>(sdl::FontSet::FindDir());
    ASSERT_TRUE(fonts_->ok());
  }
  void TearDown() override {
    // The fonts go before the runtime they were opened under.
    fonts_.reset();
    runtime_.reset();
  }
  sdl::TextLayout Lay(const std::string& text, float w, float h) {
    sdl::TextLayoutDef def;
    def.boxW = w;
    def.boxH = h;
    def.px = 32;
    def.fit = false;
    return sdl::LayOutText(*fonts_, text, def);
  }
  std::unique_ptr<sdl::Runtime> runtime_;
  std::unique_ptr<sdl::FontSet> fonts_;
};

TEST_F(MarkupLayout, TheTaggedStretchIsAPieceOfItsOwnColourAndTheTagsTakeNoRoom) {
  const sdl::TextLayout tagged = Lay("Collect <color=orange>30</color> more", 0, 0);
  EXPECT_EQ(Pieces(tagged), "[-1]Collect [0]30[-1] more");
  ASSERT_EQ(tagged.colors.size(), 1u);
  EXPECT_EQ(tagged.missing, 0);
  const sdl::TextLayout plain = Lay("Collect 30 more", 0, 0);
  // Tag characters left in the line would add far more than 3 pixels; the tolerance only allows
  // for splitting the text into pieces.
  EXPECT_NEAR(tagged.w, plain.w, 3);
}

TEST_F(MarkupLayout, AColourGoesOnAcrossAWrappedLine) {
  const sdl::TextLayout wrapped = Lay("<color=red>one two three four five six</color> end", 120, 400);
  // A new line is counted whenever y changes, and starting at -1 makes the first piece count too.
  int lines = 0, y = -1;
  for (const sdl::TextPiece& p : wrapped.pieces) {
    if (p.y != y) ++lines;
    y = p.y;
    // None of the red words contains "end", so this skips just the piece with the untagged word.
    if (p.utf8.find("end") == std::string::npos) EXPECT_EQ(p.color, 0) << p.utf8;
  }
  // With three lines or more, at least one break falls inside the red stretch, so the colour check
  // above really covers a wrap.
  EXPECT_GT(lines, 2);
  EXPECT_EQ(wrapped.pieces.back().color, -1);
}

}  // namespace
