/*
 * Checks that AudioSource::Play leaves a record in Audio, and that the master volume stays within
 * 0 to 1.
 */
#include <limits>

#include <gtest/gtest.h>

#include "platform/engine/audio.h"
#include "tests/engine/test_support.h"

namespace engine::testing {
namespace {

using AudioTest = SceneTest;

TEST_F(AudioTest, AudioSource_RecordsItsClipVolumeAndRealTime) {
  GameObject& o = Make("Meow");
  auto& source = o.AddComponent<AudioSource>();
  source.clip = "meow";
  source.volume = 0.5f;
  // With game time stopped, the 0.25 recorded below can only come from the real clock.
  scene.clock().SetTimeScale(0);
  scene.Step(0.25);

  source.Play();
  source.clip.clear();
  source.Play();  // nothing to play
  ASSERT_EQ(audio.recent().size(), 1u);
  EXPECT_EQ(audio.recent().back().clip, "meow");
  EXPECT_EQ(audio.recent().back().volume, 0.5f);
  EXPECT_DOUBLE_EQ(audio.recent().back().realTime, 0.25);
}

TEST(AudioMasterVolumeTest, IsClampedToZeroOne) {
  struct Case {
    float input, expected;
  };
  // NaN compares false with both bounds, so an ordinary clamp would let it through; here it must
  // come out as 0, and infinity as 1.
  for (Case c :
       {Case{0.3f, 0.3f}, Case{0, 0}, Case{1, 1}, Case{1.5f, 1}, Case{-0.2f, 0},
        Case{std::numeric_limits<float>::infinity(), 1}, Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    Audio audio;
    audio.SetMasterVolume(c.input);
    EXPECT_EQ(audio.masterVolume(), c.expected) << c.input;
  }
}

}  // namespace
}  // namespace engine::testing
