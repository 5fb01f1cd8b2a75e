/*
 * Plays a list of timed steps by turning input steps into SDL events and holding the others until
 * a frame has been drawn. The caller runs Due, draws if wantsFrame says so, then calls AfterPaint
 * before the frame is presented. Steps are taken strictly in list order, so the list has to be
 * sorted by time.
 */
#include "frontends/sdl/timed_script_player.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace sdl {

void TimedScriptPlayer::Due(double now, const Window& w) {
  // Catches up after a slow frame: with steps at 1.0, 1.5 and 3.0 and now at 2.0, the first two
  // are queued together.
  while (next_ < steps_.size() && steps_[next_].at <= now) {
    const ScriptStep& s = steps_[next_++];
    SDL_Event e{};
    const engine::Vec2 p = w.ToWindow(s.point);
    if (s.action == "down" || s.action == "up") {
      e.type = s.action == "down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<Sint32>(p.x);
      e.button.y = static_cast<Sint32>(p.y);
      e.button.windowID = SDL_GetWindowID(w.window());
      SDL_PushEvent(&e);
    } else if (s.action == "move") {
      e.type = SDL_MOUSEMOTION;
      // The window loop ignores motion without the left button held, so a scripted move counts as
      // a drag.
      e.motion.state = SDL_BUTTON_LMASK;
      e.motion.x = static_cast<Sint32>(p.x);
      e.motion.y = static_cast<Sint32>(p.y);
      e.motion.windowID = SDL_GetWindowID(w.window());
      SDL_PushEvent(&e);
    } else if (s.action == "key") {
      e.type = SDL_KEYDOWN;
      e.key.keysym.sym = SDL_GetKeyFromName(s.key.c_str());
      SDL_PushEvent(&e);
      e.type = SDL_KEYUP;
      SDL_PushEvent(&e);
    } else if (s.action == "drop") {
      // As a file dragged from a file manager and let go over the window.
      e.type = SDL_DROPFILE;
      // The event needs its own copy, because the window loop releases the name with SDL_free.
      e.drop.file = SDL_strdup(s.path.c_str());
      e.drop.windowID = SDL_GetWindowID(w.window());
      SDL_PushEvent(&e);
    } else if (s.action == "quit") {
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
    } else {
      afterPaint_.push_back(s);
    }
  }
}

void TimedScriptPlayer::AfterPaint(const Window& w) {
  for (const ScriptStep& s : afterPaint_) {
    if (s.action == "state") {
      if (writeState_) writeState_(s.path);
    } else if (s.action == "screenshot") {
      std::string error;
      if (!w.SaveFrame(s.path, nullptr, nullptr, &error)) spdlog::error("screenshot: {}", error);
    }
  }
  // Without this wantsFrame would stay true and the same files would be written after every frame.
  afterPaint_.clear();
}

}  // namespace sdl
