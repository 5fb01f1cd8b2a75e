/*
 * Connects the placement values to a live SDL window: it lists the displays, switches full screen
 * and remembers the plain window's geometry. PlacementTracker depends on Observe being called
 * after window changes; Current then adds the full-screen state read at that moment.
 */
#include "frontends/sdl/window_state.h"

#include <spdlog/spdlog.h>

namespace sdl {

std::vector<ScreenRect> UsableDisplays() {
  std::vector<ScreenRect> displays;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect r{};
    // Falls back to the whole display when its usable area cannot be read; a display failing both
    // is left out.
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
      if (r.w > 0 && r.h > 0) displays.push_back({r.x, r.y, r.w, r.h});
  }
  return displays;
}

bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
  if (key.keysym.sym == SDLK_F11) return true;
  const bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
  return enter && (key.keysym.mod & KMOD_ALT) != 0;
}

bool IsFullscreen(SDL_Window* window) {
  return (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void ToggleFullscreen(SDL_Window* window) {
  const bool full = !IsFullscreen(window);
  if (SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    spdlog::warn("the window cannot switch to {}: {}", full ? "full screen" : "a window", SDL_GetError());
}

void PlacementTracker::Observe(SDL_Window* window) {
  const Uint32 flags = SDL_GetWindowFlags(window);
  // These states report a size the player did not choose, so the last plain one stays.
  if (flags &
      (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
    return;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &w, &h);
  if (w <= 0 || h <= 0) return;
  plain_.width = w;
  plain_.height = h;
  plain_.x = x;
  plain_.y = y;
}

WindowPlacement PlacementTracker::Current(SDL_Window* window) const {
  WindowPlacement kept = plain_;
  kept.fullscreen = IsFullscreen(window);
  return kept;
}

void PlacementTracker::ToggleFullscreen(SDL_Window* window) {
  const bool leaving = IsFullscreen(window);
  // Copied before the switch and written back at the end, so whatever Observe stores in between is
  // overridden.
  const WindowPlacement plain = plain_;
  sdl::ToggleFullscreen(window);
  // Entering full screen, or failing to leave it, needs no restoring.
  if (!leaving || IsFullscreen(window)) return;
  SDL_SetWindowSize(window, plain.width, plain.height);
  if (plain.x && plain.y) SDL_SetWindowPosition(window, *plain.x, *plain.y);
  plain_ = plain;
}

}  // namespace sdl
