#pragma once

#include <string>

namespace sdl {

// A small window of its own that tells the player why the game does not start, with an OK
// button; it waits until the player closes it (OK, Enter, Escape or the window's close box).
// Drawn with the game's own font, so it needs nothing of the desktop but a display. Needs a
// Runtime with video; false when the window cannot be made.
bool ShowNotice(const std::string& title, const std::string& message);

}  // namespace sdl
