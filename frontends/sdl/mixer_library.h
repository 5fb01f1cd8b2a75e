#pragma once

#include <SDL_mixer.h>

namespace sdl {

// The few SDL_mixer functions the game plays sound with, looked up when a window first needs
// sound. The mixer and the codecs it pulls in are most of the libraries the program would
// otherwise load at start, which headless runs and screenshots never use.
struct MixerLibrary {
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;

  // The library, loaded on the first call and kept for the life of the process; null (with
  // the reason in SDL_GetError) when it is missing or lacks one of the functions.
  static const MixerLibrary* Get();
};

}  // namespace sdl
