#pragma once

#include <deque>
#include <string>
#include <vector>

#include "frontends/sdl/draw_list.h"
#include "frontends/sdl/key_focus.h"
#include "frontends/sdl/renderer.h"
#include "platform/engine/scene.h"

namespace sdl {

// Turns pointer, keyboard and text events (in logical pixels) into what the game expects:
// presses of the topmost button under the pointer, collider touches for the rest, keys by
// name, typing into the focused input field. A tap on a piece selects it; a tap on a slot or
// another piece then plays the drag that would take it there, for players who cannot drag.
// A press inside a scroll view goes to it as well: once it has travelled the view's drag
// threshold it scrolls the list and the button under it is no longer pressed; shorter, it is
// the button's tap. The wheel scrolls the view under the pointer, the arrow keys the topmost
// one shown.
//
// Objects are remembered by handle (empty once destroyed) and forgotten when they are no
// longer drawn.
class PointerInput {
 public:
  // Drag distance in logical pixels below which a touch counts as a tap.
  static constexpr float kTapSlop = 10;

  void Down(engine::Scene& scene, engine::Vec2 p, const std::vector<DrawItem>& items);
  void Move(engine::Scene& scene, engine::Vec2 p);
  void Up(engine::Scene& scene, engine::Vec2 p, const std::vector<DrawItem>& items);
  // A key by its name ("F", "A", "Escape"); goes to the focused field first.
  void Key(engine::Scene& scene, const std::string& name, bool down);
  // Typed text (UTF-8) for the focused field.
  void Typed(const std::string& utf8);
  // Wheel notches at `p` (SDL's sense: y up, x right); false when no scroll view is there.
  bool Wheel(engine::Scene& scene, engine::Vec2 p, engine::Vec2 notches, const std::vector<DrawItem>& items);
  // An arrow key pressed: scrolls the topmost scroll view shown; false when there is none
  // (or a field has the focus, or the key is no arrow).
  bool ScrollKey(const std::string& name, const std::vector<DrawItem>& items);
  // Tab (`shift`: back) and Enter for the keyboard's focus; false when the key is neither, a
  // field has the focus, or there is no button to focus or press (the key then goes on to the
  // game). A held Enter presses once: repeats are taken and ignored.
  bool FocusKey(const std::string& name, bool shift, bool repeat, const std::vector<DrawItem>& items);
  // The button the keyboard's focus is on, or null.
  const engine::GameObject* keyFocus() const { return keyFocus_.get(); }

  // Before each game step: feeds the next touch of a tap-to-move.
  void BeforeStep(engine::Scene& scene);
  // After a new draw list was built: forgets objects that are no longer drawn.
  void Validate(const std::vector<DrawItem>& items);

  UiLook look() const { return {pressed_.get(), focused_.get(), selection_.get()}; }
  const OpenDropdown& dropdown() const { return dropdown_; }
  // An input field has the focus (the front end turns on text input and the on-screen keyboard).
  bool editing() const { return focused_.get() != nullptr; }
  // Touches of a tap-to-move still to be fed.
  bool scripted() const { return !queue_.empty(); }

 private:
  enum class State { Idle, Button, World, PendingTap, ListPress, Scrolling };
  struct Action {
    enum class Kind { Down, Move, Up } kind;
    engine::Vec2 at;
  };
  void EndEdit();
  void OpenDropdownOf(const DrawItem& item);
  // The scroll view the current press went to, or null.
  engine::ScrollView* PressedList() const;

  State state_ = State::Idle;
  engine::Handle pressed_, focused_, selection_, downPiece_, list_;
  OpenDropdown dropdown_;
  engine::Vec2 downAt_;
  bool moved_ = false;
  std::deque<Action> queue_;
  KeyFocus keyFocus_;
};

// The topmost widget (not a world sprite) under a logical point, or null.
const DrawItem* WidgetAt(const std::vector<DrawItem>& items, engine::Vec2 p);
// The topmost piece (see IsPiece) whose collider holds a logical point, or null.
engine::GameObject* PieceAt(engine::Scene& scene, engine::Vec2 p);

}  // namespace sdl
