// The mixer library is looked up only when a player opens: with SDL's dummy audio device the
// player must find every function it plays with and play the game's clips, looped or not.
#include <gtest/gtest.h>

#include <SDL.h>

#include "frontends/sdl/audio_player.h"
#include "frontends/sdl/runtime.h"

namespace {

TEST(AudioPlayerTest, OpensThroughTheMixerLoadedOnDemandAndPlaysClips) {
  // SDL's silent device: the machine running the tests may have no sound card.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto runtime = sdl::Runtime::Start(false, &error);
  ASSERT_TRUE(runtime) << error;
  sdl::AudioPlayer player({PURRMERGE_BUILD_SOUNDS});
  ASSERT_TRUE(player.open());
  engine::Audio audio;
  audio.SetMasterVolume(0.5f);
  audio.Play("click", 1, 0);
  audio.Play("balloon", 0.8f, 0, true);
  audio.Play("no such clip", 1, 0);
  audio.Play("../click", 1, 0);
  player.Update(audio);
  // A second loop replaces the first instead of piling up.
  audio.Play("balloon", 1, 0, true);
  player.Update(audio);
  player.Silence();
}

}  // namespace
