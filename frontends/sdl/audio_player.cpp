/*
 * Plays newly requested clips through SDL_mixer functions reached by way of a loaded library, and
 * stays silent if any step of opening fails. The constructor brings up the audio subsystem, the
 * library and the device in that order and sets `open_` last; the destructor and the playing code
 * act only when it is set. Update works out which requests are new from a running count and gets
 * each sound from Clip's cache.
 */
#include "frontends/sdl/audio_player.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include "frontends/sdl/mixer_library.h"

namespace sdl {
namespace {
constexpr int kChannels = 16;
}

AudioPlayer::AudioPlayer(std::vector<std::filesystem::path> soundDirs) : dirs_(std::move(soundDirs)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    spdlog::warn("no audio: {}", SDL_GetError());
    return;
  }
  mix_ = MixerLibrary::Get();
  if (!mix_) {
    spdlog::warn("no audio: the mixer library could not be loaded: {}", SDL_GetError());
    // The destructor does nothing unless `open_` is set, so each failure undoes the subsystem
    // start itself.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  if (mix_->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    spdlog::warn("no audio device: {}", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  mix_->AllocateChannels(kChannels);
  open_ = true;
}

AudioPlayer::~AudioPlayer() {
  if (!open_) return;
  // Channels stop first, because they may still be playing the chunks freed next.
  mix_->HaltChannel(-1);
  for (auto& [name, chunk] : clips_)
    if (chunk) mix_->FreeChunk(chunk);
  mix_->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* AudioPlayer::Clip(const std::string& name) {
  // The null entry goes in before the search, so a missing or unreadable clip is looked for and
  // warned about only once.
  auto [it, added] = clips_.try_emplace(name, nullptr);
  if (!added) return it->second;
  if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) return nullptr;
  std::error_code ec;
  for (const auto& dir : dirs_) {
    const auto file = dir / (name + ".wav");
    if (!std::filesystem::exists(file, ec)) continue;
    it->second = mix_->LoadWAV_RW(SDL_RWFromFile(file.string().c_str(), "rb"), 1);
    if (!it->second) spdlog::warn("sound {}: {}", file.string(), SDL_GetError());
    return it->second;
  }
  spdlog::warn("sound \"{}\" not found", name);
  return nullptr;
}

void AudioPlayer::Update(const engine::Audio& audio) {
  const std::uint64_t total = audio.requestCount();
  // Only recent requests are kept: with 20 new ones and 8 still listed, the last 8 play.
  const std::uint64_t fresh = std::min<std::uint64_t>(total - played_, audio.recent().size());
  played_ = total;
  if (!open_) return;
  const int master = static_cast<int>(std::lround(audio.masterVolume() * MIX_MAX_VOLUME));
  for (std::size_t i = audio.recent().size() - fresh; i < audio.recent().size(); ++i) {
    const engine::PlayRequest& r = audio.recent()[i];
    Mix_Chunk* chunk = Clip(r.clip);
    if (!chunk) continue;
    const int volume =
        std::clamp(static_cast<int>(std::lround(master * std::clamp(r.volume, 0.f, 1.f))), 0, MIX_MAX_VOLUME);
    if (r.loop && loopChannel_ >= 0) mix_->HaltChannel(loopChannel_);
    const int channel = mix_->PlayChannelTimed(-1, chunk, r.loop ? -1 : 0, -1);
    if (channel < 0) continue;
    mix_->Volume(channel, volume);
    if (r.loop) loopChannel_ = channel;
  }
}

void AudioPlayer::Silence() {
  if (open_) mix_->HaltChannel(-1);
  // Forgotten so that the next loop does not halt a channel since reused by another sound.
  loopChannel_ = -1;
}

}  // namespace sdl
