#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class GameObject;
}

// Playing the board with the keyboard: the arrow keys move a cursor over the open beds (through
// the bed grid's rows and columns), Enter picks up the cat under it and, pressed again over another
// bed, puts it down there (a merge, a move or a swap, as a drop of the finger would), or over its own
// bed puts it back; S sells the held cat. The cat travels the finger's path (a touch down on it, a
// drag, a release), so every rule of dropping applies. The cursor shows from the first key press and
// not while a pop-up is open.
class BoardCursor : public engine::BehaviourOf<BoardCursor> {
 public:
  // The ring over the bed the cursor is on, and the one over the held cat's bed.
  engine::GameObject* cursor = nullptr;
  engine::GameObject* heldMark = nullptr;
  // Where a sold cat is dropped.
  engine::GameObject* sellZone = nullptr;

  std::optional<std::size_t> bed() const { return shown_ ? std::optional<std::size_t>(bed_) : std::nullopt; }
  std::optional<std::size_t> held() const { return held_; }

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void Move(int dx, int dy);
  void Enter();
  void Sell();
  // Plays a drag of the finger from `from` to `to` (world points) over the next frames.
  void Drag(engine::Vec2 from, engine::Vec2 to);
  void Place(engine::GameObject* mark, std::optional<std::size_t> bed);
  engine::GameObject* OpenBed(std::size_t index) const;

  struct Step {
    enum class Kind { Down, Move, Up } kind;
    engine::Vec2 at;
  };
  std::deque<Step> steps_;
  std::size_t bed_ = 0;
  std::optional<std::size_t> held_;
  bool shown_ = false;
};
