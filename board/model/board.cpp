/*
 * Answers questions about beds and cats by reading the scene tree afresh on each call, so no
 * second record can drift from it. Changes go the other way: they reparent, create, destroy or
 * activate objects first and publish BoardChanged after, so listeners see the finished state. A
 * cat's level is looked up by its name, which placing therefore copies from the template.
 */
#include "board/model/board.h"

#include "board/model/piece.h"
#include "core/game_events.h"
#include "platform/engine/scene.h"

namespace board {

Board::Board(engine::Scene& scene, engine::GameObject& grid,
             const std::vector<engine::GameObject*>& catalogue)
    : scene_(&scene), grid_(&grid), catalogue_(catalogue) {}

bool Board::IsBed(const engine::GameObject* object) { return object && object->CompareTag("Platform"); }

std::size_t Board::OpenBedCount() const {
  std::size_t open = 0;
  for (engine::GameObject* bed : grid_->Children()) open += IsOpen(*bed) ? 1 : 0;
  return open;
}

bool Board::AllOpen() const { return OpenBedCount() == BedCount(); }

engine::GameObject* Board::FirstFreeBed() const {
  for (engine::GameObject* bed : grid_->Children())
    if (IsFree(*bed)) return bed;
  return nullptr;
}

void Board::Changed() { scene_->events().Publish(core::BoardChanged{}); }

engine::GameObject* Board::OpenNextBed() {
  for (engine::GameObject* bed : grid_->Children())
    if (!IsOpen(*bed)) {
      bed->SetActive(true);
      Changed();
      return bed;
    }
  return nullptr;
}

// A count above the number of beds opens them all, and the change is announced even if nothing was
// locked.
void Board::OpenFirst(std::size_t count) {
  const auto beds = grid_->Children();
  for (std::size_t i = 0; i < beds.size() && i < count; ++i) beds[i]->SetActive(true);
  Changed();
}

engine::GameObject* Board::CatOn(std::size_t bedIndex) const {
  engine::GameObject* bed = Bed(bedIndex);
  return bed ? CatOn(*bed) : nullptr;
}

engine::GameObject* Board::BedOf(const engine::GameObject& cat) {
  engine::GameObject* parent = cat.parent();
  return IsBed(parent) ? parent : nullptr;
}

bool Board::IsCatOnBed(const engine::GameObject* object) {
  return object && object->GetComponent<Piece>() && BedOf(*object);
}

std::optional<std::size_t> Board::PositionOf(const engine::GameObject& cat) const {
  return catalogue_.PositionOf(cat.name());
}

// The position must be one the catalogue holds, since its template is dereferenced directly; Merge
// asks CanMerge before passing the next one.
engine::GameObject& Board::Place(std::size_t position, engine::GameObject& bed, engine::Vec3 at) {
  return PlaceCopy(*catalogue_.Template(position), bed, at);
}

engine::GameObject& Board::PlaceCopy(const engine::GameObject& source, engine::GameObject& bed,
                                     engine::Vec3 at) {
  engine::GameObject& cat = scene_->Instantiate(source, &bed);
  // PositionOf and the merge check compare names, so the copy must carry its template's exactly.
  cat.SetName(source.name());
  cat.localPosition = at;
  if (auto* piece = cat.GetComponent<Piece>()) {
    // A dropped cat with no valid target slides back to this position.
    piece->startPosition = at;
    piece->startScale = cat.localScale;
  }
  Changed();
  return cat;
}

// The cat's recorded rest position is left alone here; DragObject::SlideHome resets it to the new
// bed's centre.
void Board::MoveTo(engine::GameObject& cat, engine::GameObject& bed) {
  cat.SetParent(&bed, true);
  Changed();
}

void Board::Swap(engine::GameObject& a, engine::GameObject& b) {
  // Both beds are read before either cat moves; afterwards a.parent() would already be b's bed and
  // b would stay put.
  engine::GameObject* bedOfA = a.parent();
  engine::GameObject* bedOfB = b.parent();
  a.SetParent(bedOfB, true);
  b.SetParent(bedOfA, true);
  Changed();
}

void Board::TakeOff(engine::GameObject& cat, engine::GameObject& holder) {
  cat.SetParent(&holder, true);
  Changed();
}

void Board::Remove(engine::GameObject& cat) {
  scene_->Destroy(cat);
  Changed();
}

void Board::RemoveAll() {
  // The loop ends only if Destroy detaches the cat from its bed at once.
  for (engine::GameObject* bed : grid_->Children())
    while (engine::GameObject* cat = CatOn(*bed)) Remove(*cat);
}

std::optional<Board::Pair> Board::FirstEqualPair() const {
  const auto beds = grid_->Children();
  auto mergeable = [this](const engine::GameObject* cat) {
    const auto p = cat ? PositionOf(*cat) : std::nullopt;
    return p && catalogue_.CanMerge(*p);
  };
  for (std::size_t i = 0; i < beds.size(); ++i) {
    const engine::GameObject* a = CatOn(*beds[i]);
    if (!mergeable(a)) continue;
    // With tags A, B, A on beds 0 to 2, i = 0 skips itself and B, giving {0, 2}.
    for (std::size_t j = 0; j < beds.size(); ++j) {
      const engine::GameObject* b = CatOn(*beds[j]);
      if (j != i && b && b->tag() == a->tag() && mergeable(b)) return Pair{i, j};
    }
  }
  return std::nullopt;
}

}  // namespace board
