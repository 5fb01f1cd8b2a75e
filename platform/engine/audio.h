#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/engine/component.h"

namespace engine {

// One request to play a clip.
struct PlayRequest {
  std::string clip;
  float volume = 1;
  double realTime = 0;
  bool loop = false;
};

// Audio output. The game only asks for clips to be played; the window front end mixes them,
// the headless one keeps the last requests for tests and the driver.
class Audio {
 public:
  virtual ~Audio() = default;
  virtual void Play(const std::string& clip, float volume, double realTime, bool loop = false);
  // Global volume 0..1, applied on top of every clip.
  float masterVolume() const { return masterVolume_; }
  // NaN (a damaged setting) counts as 0.
  virtual void SetMasterVolume(float volume) { masterVolume_ = volume > 0 ? (volume < 1 ? volume : 1) : 0; }
  // The loudness the sound is switched on at: the player's volume setting (0.2..1).
  float onVolume() const { return onVolume_; }
  void SetOnVolume(float volume) { onVolume_ = volume > 0.2f ? (volume < 1 ? volume : 1) : 0.2f; }
  const std::deque<PlayRequest>& recent() const { return recent_; }
  // Requests since the start; a front end plays the newest `requestCount() - seen` of recent().
  std::uint64_t requestCount() const { return requestCount_; }

 private:
  float masterVolume_ = 1;
  float onVolume_ = 1;
  std::uint64_t requestCount_ = 0;
  std::deque<PlayRequest> recent_;
};

// A sound source on an object: the clip it plays when asked.
class AudioSource : public ComponentOf<AudioSource> {
 public:
  std::string clip;
  float volume = 1;
  // Plays again from the start whenever it ends, until the source goes.
  bool loop = false;
  void Play();
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
