#pragma once

#include <string>
#include <vector>

#include "platform/engine/scene.h"

namespace sdl {

// A short-lived effect the front end draws on top of the board.
struct Effect {
  enum class Kind { Merge, Appear, Vanish };
  Kind kind = Kind::Appear;
  // Centre and size in logical pixels.
  engine::Vec2 at;
  float size = 0;
  // Real time it started.
  double start = 0;
  // Shown rising above a merge: the new piece's name (its level).
  std::string label;
  // The new piece of a merge or an arrival, which pops in; empty for a piece gone.
  engine::Handle piece;
};

// Watches the pieces resting in slots from frame to frame. Two pieces leaving while one new
// piece appears is a merge; a new piece alone appeared; a piece gone alone vanished. Pieces
// that only move between slots keep their identity and show nothing.
class BoardWatch {
 public:
  // Compares the scene's pieces with the previous call's and starts effects; `now` is the
  // scene's real time. The first call, and one after a gap, only takes stock (a restored
  // board shows nothing).
  void Observe(engine::Scene& scene, double now);
  const std::vector<Effect>& effects() const { return effects_; }
  // Merges seen since the start.
  int merges() const { return merges_; }

  // How long effects last, in seconds.
  static constexpr double kLifetime = 1.1;
  // How long a merge's burst shines, and a new piece takes to pop in, in seconds.
  static constexpr double kBurstSeconds = 0.35;
  static constexpr double kPopSeconds = 0.3;
  // Longest gap between two looks that still counts as watching.
  static constexpr double kMaxGap = 0.25;

 private:
  struct Seen {
    // Compared as handles: a new piece at a freed piece's address is still a new piece.
    engine::Handle object;
    std::string name;
    engine::Vec2 at;
    float size;
    bool operator==(const Seen& o) const { return object == o.object && name == o.name; }
  };
  std::vector<Seen> last_;
  std::vector<Effect> effects_;
  bool first_ = true;
  double lastTime_ = 0;
  int merges_ = 0;
};

}  // namespace sdl
