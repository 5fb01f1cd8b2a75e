#pragma once

#include "frontends/sdl/window_def.h"
#include "scene/game_session.h"

namespace sdl {

// Runs the game in a resizable window at 60 game steps a second until the window is closed
// (or the player confirms quitting), then quits the session (which saves). Losing the focus
// pauses the game (saving), regaining it resumes. A frame is drawn only when the picture
// changed (see RedrawRule). F11 and Alt+Enter switch to full screen and back; the window opens
// as it was left (`placementFile`). Returns the process exit code: 1 when the input script
// cannot be read or a scenario command failed.
int RunWindow(scene::GameSession& session, const WindowDef& def);

}  // namespace sdl
