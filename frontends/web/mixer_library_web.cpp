// The page links SDL_mixer into the program (a page loads no libraries at run time): the functions
// the game plays sound with are simply the linked ones.
#include <SDL_mixer.h>

#include "frontends/sdl/mixer_library.h"

namespace sdl {

const MixerLibrary* MixerLibrary::Get() {
  static const MixerLibrary mixer{&Mix_OpenAudio,   &Mix_CloseAudio, &Mix_AllocateChannels,
                                  &Mix_LoadWAV_RW,  &Mix_FreeChunk,  &Mix_PlayChannelTimed,
                                  &Mix_HaltChannel, &Mix_Volume};
  return &mixer;
}

}  // namespace sdl
