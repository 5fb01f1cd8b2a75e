#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "frontends/sdl/asset_dirs.h"
#include "frontends/sdl/window_def.h"

namespace engine {
class Scene;
}
namespace scene {
class GameSession;
}

namespace sdl {

// What the game asks of SDL: the window, and off-screen screenshots and label reports. Free of
// SDL's headers, so the program can load the front end (and SDL's libraries) only when one of
// these is first needed.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Opens the display for a window; false with `error` set when there is none.
  virtual bool StartVideo(std::string& error) = 0;
  // See RunWindow.
  virtual int RunWindow(scene::GameSession& session, const WindowDef& def) = 0;
  // The scene drawn into a PNG file by the software renderer, and its size.
  virtual bool Screenshot(engine::Scene& scene, const std::string& path, int& width, int& height,
                          std::string& error) = 0;
  // Every label the scene draws (see ReportLabels).
  virtual bool Labels(engine::Scene& scene, nlohmann::json& labels, std::string& error) = 0;
  // Forgets what the drawing kept of the last session (the board it watched for effects).
  virtual void NewSession() = 0;
  // A small window that tells the player why the game does not start (see sdl::ShowNotice);
  // false when no window can be made.
  virtual bool ShowNotice(const std::string& title, const std::string& message) = 0;
};

// The front end over SDL; its art from `dirs`.
std::unique_ptr<FrontEnd> MakeSdlFrontEnd(const AssetDirs& dirs);

// The name of the C entry point a front-end module exports: it takes the `AssetDirs*` and
// returns a new FrontEnd* that the caller owns.
inline constexpr char kFrontEndEntry[] = "purrmerge_make_front_end";

}  // namespace sdl
