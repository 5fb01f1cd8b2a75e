#pragma once

#include <vector>

#include <SDL.h>

#include "frontends/sdl/window_placement.h"

namespace sdl {

// The usable area of every display (without panels and docks), the first display first.
std::vector<ScreenRect> UsableDisplays();

// F11, or Enter with Alt held: the keys that switch between full screen and a window.
bool IsFullscreenKey(const SDL_KeyboardEvent& key);
// Full screen on the window's display at the desktop's resolution, or back to the window.
void ToggleFullscreen(SDL_Window* window);
bool IsFullscreen(SDL_Window* window);

// Follows where the window is and how big it is as a plain window, so closing it keeps the
// place the player left it in: while it is full screen, maximised or minimised the plain
// window's size and place stay as they were.
class PlacementTracker {
 public:
  explicit PlacementTracker(WindowPlacement start) : plain_(start) {}
  // After the window moved, was resized or changed state.
  void Observe(SDL_Window* window);
  // What to keep: the plain window's size and place, and whether it is full screen now.
  WindowPlacement Current(SDL_Window* window) const;
  // Full screen, or back to the plain window at the size and place it had before (a display
  // without a window manager would leave it as large as the screen).
  void ToggleFullscreen(SDL_Window* window);

 private:
  WindowPlacement plain_;
};

}  // namespace sdl
