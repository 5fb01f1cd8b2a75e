/*
 * Turns key presses into a bed cursor and into made-up finger drags fed to the scene's input. Each
 * frame Update first plays one queued touch step, then reads the keys, then checks the marked beds
 * and places the two rings. Enter and Sell never touch the board themselves: they queue steps
 * through Drag, and the drop is settled by whatever receives the touches.
 */
#include "board/board_cursor.h"

#include "core/game_handler.h"
#include "core/pop_up_state.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/widgets.h"

namespace {
// Frames of moving between the press and the release, as a quick drag.
constexpr int kDragFrames = 8;
}  // namespace

// Null stands for no game, no such bed or a closed one, so callers also use this as their test
// that an index is still good.
engine::GameObject* BoardCursor::OpenBed(std::size_t index) const {
  if (!GameHandler::instance) return nullptr;
  const board::Board& board = GameHandler::instance->board();
  engine::GameObject* bed = board.Bed(index);
  return bed && board::Board::IsOpen(*bed) && board::Board::IsBed(bed) ? bed : nullptr;
}

void BoardCursor::Update() {
  // A drag under way: one step a frame (the scene reads the finger at the next frame's start).
  if (!steps_.empty()) {
    engine::Input& input = scene().input();
    const Step step = steps_.front();
    steps_.pop_front();
    // Steps hold world points and are converted on the frame they play, so a camera that moves
    // mid-drag doesn't bend the path.
    const engine::Vec2 screen = scene().camera().WorldToScreen(step.at);
    if (step.kind == Step::Kind::Down) input.TouchDown(screen);
    if (step.kind == Step::Kind::Move) input.TouchMove(screen);
    if (step.kind == Step::Kind::Up) {
      input.TouchMove(screen);
      input.TouchUp();
    }
  }
  const bool open = core::PopUpState::AnyOpen();
  const engine::Input& input = scene().input();
  // A pop-up blocks the keys but not a drag already queued. A drag queued here starts next frame,
  // since this frame's step has been played.
  if (!open && steps_.empty()) {
    if (input.GetKeyDown("Left")) Move(-1, 0);
    if (input.GetKeyDown("Right")) Move(1, 0);
    if (input.GetKeyDown("Up")) Move(0, -1);
    if (input.GetKeyDown("Down")) Move(0, 1);
    if (input.GetKeyDown("Return") || input.GetKeyDown("Keypad Enter")) Enter();
    if (input.GetKeyDown("S")) Sell();
  }
  // A bed closed or a cat gone (sold, merged by auto-merge) under the marks lets go of them.
  if (held_ && (!OpenBed(*held_) || !board::Board::CatOn(*OpenBed(*held_)))) held_.reset();
  // If bed 0 isn't open either, Place hides the ring.
  if (shown_ && !OpenBed(bed_)) bed_ = 0;
  Place(cursor, shown_ && !open ? std::optional<std::size_t>(bed_) : std::nullopt);
  Place(heldMark, !open ? held_ : std::nullopt);
}

void BoardCursor::Place(engine::GameObject* mark, std::optional<std::size_t> bed) {
  if (!mark) return;
  engine::GameObject* at = bed ? OpenBed(*bed) : nullptr;
  if (mark->activeSelf() != (at != nullptr)) mark->SetActive(at != nullptr);
  if (!at) return;
  const engine::Vec3 p = at->WorldPosition(), now = mark->WorldPosition();
  // The mark keeps its own z, so its depth doesn't follow the bed's.
  if (p.x != now.x || p.y != now.y) mark->SetWorldPosition({p.x, p.y, now.z});
}

void BoardCursor::Move(int dx, int dy) {
  if (!GameHandler::instance) return;
  if (!shown_) {
    // The first press shows the cursor where it is.
    shown_ = true;
    if (!OpenBed(bed_)) bed_ = 0;
    return;
  }
  const board::Board& board = GameHandler::instance->board();
  engine::GameObject* grid = board.BedCount() ? board.Bed(0)->parent() : nullptr;
  const auto* layout = grid ? grid->GetComponent<engine::GridLayout>() : nullptr;
  // With one column, Left and Right always change row and do nothing, while Up and Down step by
  // one bed.
  const int columns = layout && layout->columns > 0 ? layout->columns : 1;
  // Open beds come first, in grid order, so a step lands on an open bed or stays.
  const long next = static_cast<long>(bed_) + dx + static_cast<long>(dy) * columns;
  // With 5 columns, Right from bed 4 gives 5, in row 1 instead of 0, so the cursor stays. Left
  // from bed 0 gives -1, and -1 / 5 is also 0, hence the separate test for negatives.
  if (dx != 0 && (next < 0 || next / columns != static_cast<long>(bed_) / columns)) return;
  if (next < 0 || !OpenBed(static_cast<std::size_t>(next))) return;
  bed_ = static_cast<std::size_t>(next);
}

void BoardCursor::Enter() {
  if (!shown_) {
    shown_ = true;
    return;
  }
  engine::GameObject* here = OpenBed(bed_);
  if (!here) return;
  if (!held_) {
    if (board::Board::CatOn(*here)) held_ = bed_;
    return;
  }
  const std::size_t from = *held_;
  held_.reset();
  if (from == bed_) return;  // put back
  engine::GameObject* cat = board::Board::CatOn(*OpenBed(from));
  if (!cat) return;
  const engine::Vec3 a = cat->WorldPosition(), b = here->WorldPosition();
  Drag({a.x, a.y}, {b.x, b.y});
}

// Sells the held cat wherever the cursor is.
void BoardCursor::Sell() {
  if (!held_ || !sellZone) return;
  engine::GameObject* cat = board::Board::CatOn(*OpenBed(*held_));
  held_.reset();
  if (!cat) return;
  const engine::Vec3 a = cat->WorldPosition(), b = sellZone->WorldPosition();
  Drag({a.x, a.y}, {b.x, b.y});
}

// Queues ten steps, so ten frames: a press, eight moves, a release. From x 0 to 80 the moves fall
// at 10, 20 and so on, the last exactly on the target.
void BoardCursor::Drag(engine::Vec2 from, engine::Vec2 to) {
  steps_.push_back({Step::Kind::Down, from});
  for (int i = 1; i <= kDragFrames; ++i) {
    const float k = static_cast<float>(i) / kDragFrames;
    steps_.push_back({Step::Kind::Move, {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k}});
  }
  steps_.push_back({Step::Kind::Up, to});
}

void BoardCursor::VisitFields(engine::FieldVisitor& v) {
  v.Field("cursor", cursor);
  v.Field("heldMark", heldMark);
  v.Field("sellZone", sellZone);
}
