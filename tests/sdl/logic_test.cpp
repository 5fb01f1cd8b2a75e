// The front end's pure parts: script runs, letterbox mapping, fixed steps, animation looks.
#include <cmath>

#include <gtest/gtest.h>

#include "frontends/sdl/fixed_step.h"
#include "frontends/sdl/letterbox.h"
#include "frontends/sdl/motion.h"
#include "frontends/sdl/script_runs.h"

namespace {

using sdl::Script;

// Feeds known inputs to plain functions and small value types, with no window, renderer or scene
// started. Each case struct is one row of a table that its test loops over, and most checks print
// the row's input so a failing row can be found. The fixed-step test works differently: its calls
// share one object, so each expected count depends on the time left by the calls before it.
struct RunCase {
  const char* text;
  std::vector<std::pair<Script, const char*>> runs;
};

TEST(ScriptRuns, SplitsLabelsByScriptAndKeepsAccentsAndSpacesWithTheirText) {
  const RunCase cases[] = {
      {"Cat Shop", {{Script::Latin, "Cat Shop"}}},
      {"Cửa hàng mèo", {{Script::Latin, "Cửa hàng mèo"}}},
      // Decomposed accents (a + combining grave) stay with their letter.
      {"a\xCC\x80 b", {{Script::Latin, "a\xCC\x80 b"}}},
      {"ร้านแมว", {{Script::Thai, "ร้านแมว"}}},
      {"Mèo แมว 100", {{Script::Latin, "Mèo "}, {Script::Thai, "แมว 100"}}},
      {"100 บาท", {{Script::Thai, "100 บาท"}}},
      {"1.23K", {{Script::Common, "1.23K"}}},
  };
  for (const RunCase& c : cases) {
    const auto runs = sdl::SplitRuns(sdl::DecodeUtf8(c.text));
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      // Common in the table means the script is left unchecked; the run's text is still compared.
      if (c.runs[i].first != Script::Common) {
        EXPECT_EQ(runs[i].script, c.runs[i].first) << c.text << " run " << i;
      }
      EXPECT_EQ(sdl::EncodeUtf8(runs[i].text), c.runs[i].second) << c.text << " run " << i;
    }
  }
}

TEST(ScriptRuns, BrokenUtf8BecomesReplacementCharacters) {
  // The literal is split because a hex escape takes every hex digit that follows: "\xFFb" would be
  // read as one escape.
  EXPECT_EQ(sdl::DecodeUtf8("a\xFF"
                            "b"),
            (std::u32string{U'a', 0xFFFD, U'b'}));
  // The first two bytes of a three-byte sequence, cut short: each stray byte gives its own
  // replacement, so two come out.
  EXPECT_EQ(sdl::DecodeUtf8("\xE0\xB8"), (std::u32string{0xFFFD, 0xFFFD}));
  EXPECT_EQ(sdl::EncodeUtf8(sdl::DecodeUtf8("ผ่าน ✓ đ")), "ผ่าน ✓ đ");
}

struct BoxCase {
  int w, h;
  float x, y, scale;
};

TEST(Letterbox, FitsThePortraitScreenCentredAndMapsBothWays) {
  const BoxCase cases[] = {
      {540, 960, 0, 0, 1},      {1080, 1920, 0, 0, 2},  // exact multiples
      {1000, 960, 230, 0, 1},                           // wide window: bars left and right
      {540, 1200, 0, 120, 1},                           // tall window: bars top and bottom
      {270, 960, 0, 240, 0.5f},
  };
  for (const BoxCase& c : cases) {
    const auto box = sdl::Letterbox::Fit(c.w, c.h, {540, 960});
    EXPECT_FLOAT_EQ(box.x, c.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(box.y, c.y) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
    // The far corner of the drawn area must land on 540, 960. In the 1000x960 window that is the
    // point 770, 960, as 230 + 540 = 770.
    const engine::Vec2 corner = box.WindowToLogical({c.x + 540 * c.scale, c.y + 960 * c.scale});
    EXPECT_NEAR(corner.x, 540, 1e-3);
    EXPECT_NEAR(corner.y, 960, 1e-3);
    // The mapping must not clamp: in the 1000x960 window x = 123 lies on the left bar and becomes
    // 123 - 230 = -107, which still has to map back to 123.
    const engine::Vec2 back = box.LogicalToWindow(box.WindowToLogical({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
  }
  const auto wide = sdl::Letterbox::Fit(1000, 960, {540, 960});
  EXPECT_FALSE(wide.OnScreen(wide.WindowToLogical({100, 500})));  // on the left bar
  EXPECT_TRUE(wide.OnScreen(wide.WindowToLogical({500, 500})));
}

TEST(FixedStep, RunsWholeStepsCarriesTheRestAndDropsTimeAfterAStall) {
  sdl::FixedStep step(1.0 / 60, 5);
  EXPECT_EQ(step.Advance(1.0 / 120), 0);
  EXPECT_EQ(step.Advance(1.0 / 120), 1);  // two half frames make one step
  // Nothing is carried in here, so 2.5 steps of time give two steps and leave half a step.
  EXPECT_EQ(step.Advance(2.5 / 60), 2);
  EXPECT_NEAR(step.carry(), 0.5 / 60, 1e-9);
  EXPECT_EQ(step.Advance(3.0), 5);  // a three-second stall runs five steps, not 180
  EXPECT_DOUBLE_EQ(step.carry(), 0);
  // Negative and NaN times must yield no steps.
  EXPECT_EQ(step.Advance(-1), 0);
  EXPECT_EQ(step.Advance(std::nan("")), 0);
}

struct MotionCase {
  const char* state;
  double elapsed;
  float scale, alpha, offsetY;
};

TEST(Motion, StateNamesMapToPopsRisesAndBlinks) {
  const MotionCase cases[] = {
      {"PopUpOpen", 0, 0.7f, 0, 0},  {"PopUpOpen", 1, 1, 1, 0},          {"PopUpClose", 0, 1, 1, 0},
      {"PopUpClose", 1, 0.7f, 0, 0}, {"FloatingCurrency", 0, 1, 1, 0},   {"FloatingCurrency", 1, 1, 0, -120},
      {"LoadingBlink", 0, 1, 1, 0},  {"LoadingBlink", 0.6, 1, 0.35f, 0}, {"Idle", 0.3, 1, 1, 0},
  };
  for (const MotionCase& c : cases) {
    const sdl::Motion m = sdl::MotionFor(c.state, c.elapsed, 100);
    EXPECT_NEAR(m.scale, c.scale, 1e-3) << c.state << " at " << c.elapsed;
    EXPECT_NEAR(m.alpha, c.alpha, 1e-3) << c.state << " at " << c.elapsed;
    EXPECT_NEAR(m.offset.y, c.offsetY, 1e-3) << c.state << " at " << c.elapsed;
  }
  // Half way through an opening the pop-up is partly grown and partly visible.
  const sdl::Motion half = sdl::MotionFor("PopUpOpen", 0.125, 100);
  // The bounds are loose so the easing curve can change. Even growth from 0.7 to 1 would be at
  // only 0.85 half way, so the scale has to run ahead of that; it has no upper bound, so an
  // overshoot passes.
  EXPECT_GT(half.alpha, 0.3f);
  EXPECT_LT(half.alpha, 1);
  EXPECT_GT(half.scale, 0.9f);
}

}  // namespace
