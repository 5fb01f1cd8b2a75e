#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/audio.h"

struct Mix_Chunk;

namespace sdl {

struct MixerLibrary;

// Plays what the game asks of engine::Audio through SDL_mixer, at the game's master volume.
// Without an audio device or without the mixer library the game runs silent.
class AudioPlayer {
 public:
  explicit AudioPlayer(std::vector<std::filesystem::path> soundDirs);
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  bool open() const { return open_; }
  // Starts the clips requested since the last call.
  void Update(const engine::Audio& audio);
  // Stops everything (the game was paused).
  void Silence();

 private:
  Mix_Chunk* Clip(const std::string& name);

  const MixerLibrary* mix_ = nullptr;
  std::vector<std::filesystem::path> dirs_;
  std::map<std::string, Mix_Chunk*> clips_;
  std::uint64_t played_ = 0;
  int loopChannel_ = -1;
  bool open_ = false;
};

}  // namespace sdl
