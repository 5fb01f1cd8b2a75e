#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "board/model/catalogue.h"
#include "platform/engine/game_object.h"

namespace engine {
class Scene;
}

namespace board {

// The cats on their beds, and the only code that knows how the scene tree holds them: the
// beds are the children of the bed grid, in order; a bed is tagged "Platform", open while it
// is active, and holds at most one cat, as its first child. Every controller, the save and
// restore code and the driver's report go through it.
class Board {
 public:
  Board(engine::Scene& scene, engine::GameObject& grid, const std::vector<engine::GameObject*>& catalogue);

  const Catalogue& catalogue() const { return catalogue_; }
  // The bed grid (its layout is fitted to the open beds by the game controller).
  engine::GameObject& grid() const { return *grid_; }

  // Beds, in grid order; bed number n (1-based, as stored keys count them) is index n - 1.
  std::size_t BedCount() const { return grid_->childCount(); }
  engine::GameObject* Bed(std::size_t index) const { return grid_->GetChild(index); }
  std::vector<engine::GameObject*> Beds() const { return grid_->Children(); }
  static bool IsBed(const engine::GameObject* object);
  static bool IsOpen(const engine::GameObject& bed) { return bed.activeSelf(); }
  // Open and without a cat.
  static bool IsFree(const engine::GameObject& bed) { return bed.activeSelf() && bed.childCount() == 0; }
  std::size_t OpenBedCount() const;
  bool AllOpen() const;
  // The first free bed in grid order, or null.
  engine::GameObject* FirstFreeBed() const;
  // Opens the first locked bed in grid order and returns it; null when every bed is open.
  engine::GameObject* OpenNextBed();
  // Opens the first `count` beds (a restored bed count); the others stay as they are.
  void OpenFirst(std::size_t count);

  // The cat resting on a bed, or null.
  static engine::GameObject* CatOn(const engine::GameObject& bed) { return bed.GetChild(0); }
  engine::GameObject* CatOn(std::size_t bedIndex) const;
  // The bed a cat rests on (its parent when that is a bed), or null.
  static engine::GameObject* BedOf(const engine::GameObject& cat);
  // Whether an object is a cat resting on a bed (a piece whose parent is a bed).
  static bool IsCatOnBed(const engine::GameObject* object);
  // The catalogue position of a cat's level, by its name.
  std::optional<std::size_t> PositionOf(const engine::GameObject& cat) const;

  // A new cat of catalogue position `position` resting on `bed` at local `at` (its centre
  // by default), named after its template, its rest position and scale recorded.
  engine::GameObject& Place(std::size_t position, engine::GameObject& bed, engine::Vec3 at = {});
  // The same for a copy of any cat template (a gift from the spawner's own list).
  engine::GameObject& PlaceCopy(const engine::GameObject& source, engine::GameObject& bed,
                                engine::Vec3 at = {});
  // Moves a cat onto another bed, from where it stands (it slides home on its own).
  void MoveTo(engine::GameObject& cat, engine::GameObject& bed);
  // Two cats trade beds, each from where it stands.
  void Swap(engine::GameObject& a, engine::GameObject& b);
  // Takes a cat off the board onto `holder` (the sell zone), from where it stands.
  void TakeOff(engine::GameObject& cat, engine::GameObject& holder);
  // Takes a cat off the board and destroys it.
  void Remove(engine::GameObject& cat);
  // Takes every cat off every bed (a saved board replaces the scene's starting one).
  void RemoveAll();

  // Two beds holding cats of one level that can merge: the first bed that has a partner, and
  // its first partner, in grid order.
  struct Pair {
    std::size_t first, second;
  };
  std::optional<Pair> FirstEqualPair() const;

 private:
  // Every change is announced (core::BoardChanged), so saving can follow it.
  void Changed();
  engine::Scene* scene_;
  engine::GameObject* grid_;
  Catalogue catalogue_;
};

}  // namespace board
