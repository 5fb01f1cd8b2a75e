#pragma once

#include <cstdint>
#include <string>

#include "platform/store/key_value_store.h"

// What the kill test's helper writes each frame, and how the test recognises a whole frame.
namespace store::killtest {

inline constexpr char kFrameKey[] = "frame";
inline constexpr char kOddKey[] = "odd";
inline constexpr int kCounters = 50;
inline constexpr int kPads = 8;

inline std::string CounterKey(int i) { return std::string("k").append(std::to_string(i)); }
inline std::string PadKey(int i) { return std::string("pad").append(std::to_string(i)); }
// Long enough that a frame spans several pages of the log.
inline std::string Pad(std::int32_t frame) {
  return std::string(600, 'a' + frame % 26) + std::to_string(frame);
}

// Frame f: every counter and "frame" = f, every pad = Pad(f), "odd" = f on odd frames, deleted on even.
inline void WriteFrame(KeyValueStore& s, std::int32_t frame) {
  for (int i = 0; i < kCounters; ++i) s.SetInt(CounterKey(i), frame);
  for (int i = 0; i < kPads; ++i) s.SetString(PadKey(i), Pad(frame));
  s.SetInt(kFrameKey, frame);
  if (frame % 2 != 0) {
    s.SetInt(kOddKey, frame);
  } else {
    s.DeleteKey(kOddKey);
  }
}

}  // namespace store::killtest
