/*
 * Follows a press through a small state machine: Down chooses the state from what lies under the
 * pointer, Move may turn it into a list scroll or a world drag, and Up acts on it and returns to
 * Idle. Positions are logical pixels, converted to world coordinates for lists and colliders. A
 * tap-to-move is queued as touches, which BeforeStep feeds to the scene one per call. Validate,
 * given each new draw list, drops handles of objects that left it and ends the button or list
 * press that relied on them.
 */
#include "frontends/sdl/pointer_input.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics2d.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"

namespace sdl {
namespace {

// Frames a tap-to-move spends moving, so the piece visibly travels as in a drag.
constexpr int kTapMoveFrames = 8;

float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// An object counts as drawn if an item shows it, has it as its button or lies in its scroll view.
// An empty handle counts as not drawn.
bool Drawn(const std::vector<DrawItem>& items, const engine::Handle& h) {
  const engine::GameObject* o = h.get();
  return o && std::any_of(items.begin(), items.end(), [o](const DrawItem& i) {
           return i.object == o || i.button == o || (i.scroll && i.scroll->gameObject() == o);
         });
}

// A button that is not interactable gives null too, so Down goes on to treat the press as one on a
// list or the world.
engine::Button* ButtonOf(const DrawItem* item) {
  if (!item || !item->button) return nullptr;
  auto* b = item->button->GetComponent<engine::Button>();
  return b && b->IsInteractable() ? b : nullptr;
}

}  // namespace

// Searches from the back, since later items are drawn over earlier ones. The result points into
// `items` and is valid only while that vector is unchanged.
const DrawItem* WidgetAt(const std::vector<DrawItem>& items, engine::Vec2 p) {
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->kind != ItemKind::Sprite && it->alpha > 0.01f && it->Shows(p)) return &*it;
  return nullptr;
}

engine::GameObject* PieceAt(engine::Scene& scene, engine::Vec2 p) {
  const engine::Vec2 world = scene.camera().ScreenToWorld(p);
  for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(scene.root(), world))
    if (IsPiece(*c->gameObject())) return c->gameObject();
  return nullptr;
}

void PointerInput::EndEdit() {
  engine::GameObject* focused = focused_.get();
  // The focus is dropped before the field is told, so code run by its EndEdit already finds no
  // field focused.
  focused_ = {};
  if (auto* f = focused ? focused->GetComponent<engine::InputField>() : nullptr) f->EndEdit();
}

void PointerInput::OpenDropdownOf(const DrawItem& item) {
  const auto* d = item.object->GetComponent<engine::Dropdown>();
  dropdown_ = {item.object->handle(), {}};
  if (!d) return;
  // Options hang below the closed box, one box height each: with y 100 and h 40, option 0 starts
  // at 140 and option 1 at 180.
  for (std::size_t i = 0; i < d->options.size(); ++i)
    dropdown_.options.push_back(
        {item.box.x, item.box.y + item.box.h * static_cast<float>(i + 1), item.box.w, item.box.h});
}

engine::ScrollView* PointerInput::PressedList() const {
  engine::GameObject* o = list_.get();
  return o ? o->GetComponent<engine::ScrollView>() : nullptr;
}

void PointerInput::Down(engine::Scene& scene, engine::Vec2 p, const std::vector<DrawItem>& items) {
  if (state_ != State::Idle) return;
  keyFocus_.Clear();
  if (engine::GameObject* open = dropdown_.object.get()) {
    // An open list takes the next press: an option, or a press elsewhere that closes it.
    for (std::size_t i = 0; i < dropdown_.options.size(); ++i)
      if (dropdown_.options[i].Contains(p))
        if (auto* d = open->GetComponent<engine::Dropdown>()) d->SetValue(static_cast<std::int32_t>(i));
    dropdown_ = {};
    // The state stays Idle, so the release of this press does nothing.
    return;
  }
  const DrawItem* widget = WidgetAt(items, p);
  // A press on a list may turn into a drag of it.
  list_ = {};
  // Fields and dropdowns inside a list take the press themselves and never start a scroll.
  const bool plain = widget && !widget->object->GetComponent<engine::InputField>() &&
                     !widget->object->GetComponent<engine::Dropdown>();
  if (plain && widget->scroll && widget->scroll->PointerDown(scene.camera().ScreenToWorld(p)))
    list_ = widget->scroll->gameObject()->handle();
  // A button inside a list keeps list_ set as well, so Move can still turn its press into a
  // scroll.
  if (ButtonOf(widget)) {
    EndEdit();
    pressed_ = widget->button->handle();
    state_ = State::Button;
    return;
  }
  if (list_) {
    EndEdit();
    state_ = State::ListPress;
    return;
  }
  if (widget && widget->object->GetComponent<engine::InputField>()) {
    auto* field = widget->object->GetComponent<engine::InputField>();
    // Pressing the field that already has the focus leaves its edit running.
    if (!focused_.Refers(widget->object)) EndEdit();
    if (field->interactable) focused_ = widget->object->handle();
    return;
  }
  if (widget && widget->object->GetComponent<engine::Dropdown>()) {
    EndEdit();
    OpenDropdownOf(*widget);
    return;
  }
  EndEdit();
  downAt_ = p;
  moved_ = false;
  // With a piece selected the scene is not told of the press yet: it may be the tap that names the
  // target, and only Move or Up can tell.
  if (selection_ && queue_.empty()) {
    state_ = State::PendingTap;
    return;
  }
  scene.input().TouchDown(p);
  downPiece_ = engine::Handle(PieceAt(scene, p));
  state_ = State::World;
}

void PointerInput::Move(engine::Scene& scene, engine::Vec2 p) {
  if (engine::ScrollView* list = PressedList();
      list && (state_ == State::Button || state_ == State::ListPress || state_ == State::Scrolling)) {
    if (list->PointerMove(scene.camera().ScreenToWorld(p))) {
      // Past the threshold: a drag of the list, not a tap on what lies under it.
      pressed_ = {};
      state_ = State::Scrolling;
    }
    return;
  }
  switch (state_) {
    case State::World:
      scene.input().TouchMove(p);
      // Once set this stays set, so a drag that returns to its start is still no tap. A distance
      // of exactly 10 still counts as a tap.
      if (Distance(p, downAt_) > kTapSlop) moved_ = true;
      break;
    case State::PendingTap:
      if (Distance(p, downAt_) > kTapSlop) {
        // A real drag after all: it starts where the finger went down.
        selection_ = {};
        scene.input().TouchDown(downAt_);
        scene.input().TouchMove(p);
        // An empty downPiece_ and a set moved_ keep Up from selecting a piece after this drag.
        downPiece_ = {};
        moved_ = true;
        state_ = State::World;
      }
      break;
    case State::Idle:
    case State::Button:
    case State::ListPress:
    case State::Scrolling:
      break;
  }
}

void PointerInput::Up(engine::Scene& scene, engine::Vec2 p, const std::vector<DrawItem>& items) {
  const State was = state_;
  // Reset before anything else, so the early return for a dragged list also ends in Idle.
  state_ = State::Idle;
  bool dragged = false;
  if (engine::ScrollView* list = PressedList()) {
    // The release point is fed as a last move, so travel since the previous Move can still make
    // this a drag.
    dragged = list->PointerMove(scene.camera().ScreenToWorld(p));
    list->PointerUp();
  }
  list_ = {};
  if (dragged) {
    // The list was dragged: nothing under the pointer was tapped.
    pressed_ = {};
    return;
  }
  switch (was) {
    case State::Button: {
      const DrawItem* widget = WidgetAt(items, p);
      engine::Button* button = ButtonOf(widget);
      // The release must be over the button that was pressed; sliding off it cancels the press.
      const bool same = button && pressed_.Refers(widget->button);
      pressed_ = {};
      if (same) button->Press();
      break;
    }
    case State::World: {
      // The scene gets the release position before the release itself, so the drag ends where the
      // finger lifted.
      scene.input().TouchMove(p);
      scene.input().TouchUp();
      engine::GameObject* piece = moved_ ? nullptr : PieceAt(scene, p);
      // Selecting takes a press and a release on the same piece. Any other world touch clears the
      // selection.
      selection_ = piece && downPiece_.Refers(piece) ? piece->handle() : engine::Handle();
      downPiece_ = {};
      break;
    }
    case State::PendingTap: {
      // The second tap uses up the selection whatever it hits; on empty space or the selected
      // piece itself it merely deselects.
      const engine::GameObject* from = selection_.get();
      selection_ = {};
      const engine::Vec2 world = scene.camera().ScreenToWorld(p);
      engine::Collider2D* target = engine::Physics2D::OverlapPoint(scene.root(), world);
      if (!target || target->gameObject() == from || !from) break;
      const engine::Vec2 start = scene.camera().WorldToScreen(from->WorldRect().center);
      const engine::Vec2 end = scene.camera().WorldToScreen(target->WorldBounds().center);
      queue_.push_back({Action::Kind::Down, start});
      // Evenly spaced points, the last one at the target: from x 100 to 180 the moves go to 110,
      // 120 and so on up to 180. With the down and the up that makes ten actions, so ten game
      // steps.
      for (int i = 1; i <= kTapMoveFrames; ++i)
        queue_.push_back(
            {Action::Kind::Move, start + (end - start) * (static_cast<float>(i) / kTapMoveFrames)});
      queue_.push_back({Action::Kind::Up, end});
      break;
    }
    case State::Idle:
    case State::ListPress:
    case State::Scrolling:
      break;
  }
}

void PointerInput::Key(engine::Scene& scene, const std::string& name, bool down) {
  // While a field has the focus neither presses nor releases reach the game; the text itself comes
  // through Typed.
  if (engine::GameObject* focused = focused_.get()) {
    auto* field = focused->GetComponent<engine::InputField>();
    if (!down || !field) return;
    if (name == "Backspace") field->Backspace();
    if (name == "Return" || name == "Enter" || name == "Keypad Enter" || name == "Escape") EndEdit();
    return;
  }
  if (down) {
    scene.input().KeyDown(name);
  } else {
    scene.input().KeyUp(name);
  }
}

void PointerInput::Typed(const std::string& utf8) {
  engine::GameObject* focused = focused_.get();
  if (auto* f = focused ? focused->GetComponent<engine::InputField>() : nullptr) f->Type(utf8);
}

bool PointerInput::Wheel(engine::Scene&, engine::Vec2 p, engine::Vec2 notches,
                         const std::vector<DrawItem>& items) {
  const DrawItem* widget = WidgetAt(items, p);
  if (!widget || !widget->scroll) return false;
  // Turning the wheel up (away from the player) goes back toward the start of the list.
  widget->scroll->Nudge({notches.x, -notches.y});
  // The turn counts as taken whenever a view lies under the pointer, whether or not Nudge could
  // move it.
  return true;
}

bool PointerInput::ScrollKey(const std::string& name, const std::vector<DrawItem>& items) {
  if (focused_) return false;
  engine::Vec2 steps;
  if (name == "Down") {
    steps = {0, 1};
  } else if (name == "Up") {
    steps = {0, -1};
  } else if (name == "Right") {
    steps = {1, 0};
  } else if (name == "Left") {
    steps = {-1, 0};
  } else {
    return false;
  }
  // The pointer plays no part here: the last drawn item that belongs to a scroll view decides
  // which one moves.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->scroll) {
      it->scroll->Nudge(steps);
      return true;
    }
  return false;
}

bool PointerInput::FocusKey(const std::string& name, bool shift, bool repeat,
                            const std::vector<DrawItem>& items) {
  if (focused_) return false;
  if (name == "Tab") return keyFocus_.Move(items, !shift);
  if (name == "Return" || name == "Keypad Enter") {
    if (!keyFocus_.get()) return false;
    if (!repeat) keyFocus_.Press();
    return true;
  }
  return false;
}

void PointerInput::BeforeStep(engine::Scene& scene) {
  // One action per call lets the game see every position of the scripted drag in a step of its
  // own.
  if (queue_.empty()) return;
  const Action a = queue_.front();
  queue_.pop_front();
  switch (a.kind) {
    case Action::Kind::Down:
      scene.input().TouchDown(a.at);
      break;
    case Action::Kind::Move:
      scene.input().TouchMove(a.at);
      break;
    case Action::Kind::Up:
      // Same order as a real release in Up: move, then lift.
      scene.input().TouchMove(a.at);
      scene.input().TouchUp();
      break;
  }
}

void PointerInput::Validate(const std::vector<DrawItem>& items) {
  if (!Drawn(items, pressed_)) {
    pressed_ = {};
    // The button vanished while held, so the coming Up must find nothing to press.
    if (state_ == State::Button) state_ = State::Idle;
  }
  if (!Drawn(items, focused_)) focused_ = {};
  // Losing the selection during a PendingTap makes Up queue no move.
  if (!Drawn(items, selection_)) selection_ = {};
  if (!Drawn(items, downPiece_)) downPiece_ = {};
  if (!Drawn(items, dropdown_.object)) dropdown_ = {};
  keyFocus_.Validate(items);
  if (!Drawn(items, list_)) {
    // PressedList reads list_, so the view is released before the handle is cleared. A view that
    // is hidden but still exists learns that its press ended; a destroyed one gives null.
    if (engine::ScrollView* list = PressedList()) list->PointerUp();
    list_ = {};
    if (state_ == State::ListPress || state_ == State::Scrolling) state_ = State::Idle;
  }
}

}  // namespace sdl
