#pragma once

#include <vector>

#include "frontends/sdl/draw_list.h"
#include "platform/engine/handle.h"

namespace sdl {

// The keyboard's focus among the buttons on the screen: Tab moves it to the next button in
// reading order (Shift+Tab back, both wrapping round), Enter presses the focused button as a
// click would. Only buttons that can be pressed and that nothing covers take it, so with a
// pop-up open the focus stays inside the pop-up; a button that goes, or is covered, loses it.
class KeyFocus {
 public:
  // Moves the focus one button forward or back (from nothing: to the first or the last);
  // false when no button can take it.
  bool Move(const std::vector<DrawItem>& items, bool forward);
  // Presses the focused button; false when there is none or it cannot be pressed.
  bool Press();
  // After a new draw list was built: drops the focus of a button no longer reachable.
  void Validate(const std::vector<DrawItem>& items);
  void Clear() { focused_ = {}; }
  const engine::GameObject* get() const { return focused_.get(); }

 private:
  engine::Handle focused_;
};

// The buttons the keyboard can reach, in reading order: rows from the top, each from the
// left. A button counts once, where its own picture shows, when it can be pressed and the
// middle of what shows of it is its own (not covered by a backdrop or another widget).
std::vector<const engine::GameObject*> FocusableButtons(const std::vector<DrawItem>& items);

}  // namespace sdl
