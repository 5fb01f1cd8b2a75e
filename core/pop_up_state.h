#pragma once

namespace core {

// Whether a pop-up counts as open: touches on cats are ignored and the balloon clock waits
// while it is. The navigation controller keeps the flag (its `uiEnabled`); the board and the
// game controller only read it, through `current`.
struct PopUpState {
  virtual ~PopUpState() = default;
  bool uiEnabled = false;

  // The live one, or null in a scene without pop-ups.
  inline static PopUpState* current = nullptr;
  static bool AnyOpen() { return current && current->uiEnabled; }
};

}  // namespace core
