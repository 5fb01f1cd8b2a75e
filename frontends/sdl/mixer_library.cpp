#include "frontends/sdl/mixer_library.h"

#include <SDL.h>

namespace sdl {
namespace {

// The library's run-time names, the versioned one first as distributions install it.
constexpr const char* kNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};

template <typename F>
bool Find(void* library, const char* name, F& out) {
  out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
  return out != nullptr;
}

bool Load(MixerLibrary& m) {
  void* library = nullptr;
  for (const char* name : kNames)
    if ((library = SDL_LoadObject(name))) break;
  if (!library) return false;
  // Never unloaded: chunks and the audio callback may outlive any one player.
  return Find(library, "Mix_OpenAudio", m.OpenAudio) && Find(library, "Mix_CloseAudio", m.CloseAudio) &&
         Find(library, "Mix_AllocateChannels", m.AllocateChannels) &&
         Find(library, "Mix_LoadWAV_RW", m.LoadWAV_RW) && Find(library, "Mix_FreeChunk", m.FreeChunk) &&
         Find(library, "Mix_PlayChannelTimed", m.PlayChannelTimed) &&
         Find(library, "Mix_HaltChannel", m.HaltChannel) && Find(library, "Mix_Volume", m.Volume);
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
  static MixerLibrary mixer;
  static const bool loaded = Load(mixer);
  return loaded ? &mixer : nullptr;
}

}  // namespace sdl
