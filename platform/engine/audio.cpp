/*
 * Records play requests in a short history, and lets a sound source send its clip there stamped
 * with the scene's real time.
 */
#include "platform/engine/audio.h"

#include "platform/engine/scene.h"

namespace engine {
namespace {
constexpr std::size_t kRecentRequests = 64;
}

void Audio::Play(const std::string& clip, float volume, double realTime, bool loop) {
  recent_.push_back({clip, volume, realTime, loop});
  ++requestCount_;
  // Drops the oldest request past 64, while requestCount_ keeps counting the dropped ones.
  if (recent_.size() > kRecentRequests) recent_.pop_front();
}

void AudioSource::Play() {
  if (clip.empty() || !gameObject() || !gameObject()->scene()) return;
  Services& s = services();
  if (s.audio) s.audio->Play(clip, volume, scene().clock().realTime(), loop);
}

void AudioSource::VisitFields(FieldVisitor& v) {
  v.Field("clip", clip);
  v.Field("volume", volume);
  v.Field("loop", loop);
}

}  // namespace engine
