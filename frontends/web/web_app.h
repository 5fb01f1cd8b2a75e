#pragma once

#include <memory>

#include "frontends/headless/driver.h"
#include "frontends/sdl/painter.h"

namespace web {

// How the page runs the game.
struct WebAppDef {
  sdl::AssetDirs dirs;
  // Time runs only when the page's automation driver asks (tests, the bot): the animation frames
  // then only draw. Otherwise the game steps on the browser's clock.
  bool automation = false;
};

// The game in the page's canvas: one call of Frame() per animation frame steps the game on the
// browser's clock (at 60 steps a second), feeds it the mouse, touch and keys, and draws the frame
// when its picture changed, with the window's renderer, text and sprites. The driver owns the
// session, so the page's automation can reload it.
class WebApp {
 public:
  WebApp(std::unique_ptr<scene::GameSession> session, WebAppDef def);
  ~WebApp();
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  // False (with the reason logged) when the canvas could not be drawn into.
  bool ok() const;
  // One animation frame.
  void Frame();
  // The page was hidden (the pause save, then the data folder synced) or shown again: the time it
  // was away reaches the game's clock first, so the offline rules see it.
  void PageHidden(bool hidden);
  // One JSON line of the automation driver, answered with one line.
  std::string Drive(const std::string& line);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace web
