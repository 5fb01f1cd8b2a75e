#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

#include "scene/game_session.h"

namespace headless {

// What the driver asks of the process when a command ends the run.
enum class DriverExit { None, Quit, Kill };

// The automation driver: one JSON request per line in, exactly one JSON reply per line out.
class Driver {
 public:
  Driver(scene::GameSession& session, int stepsPerSecond);

  // Answers one request line. `exit` tells whether the process should end after replying.
  std::string Handle(const std::string& line, DriverExit& exit);
  // Reads requests until end of input or a quit or kill; returns how the run ended. At end
  // of input the game quits as the application would.
  DriverExit Run(std::istream& in, std::ostream& out);

  // Draws the game as it is now into a PNG at `path` and gives its size; false with `error`
  // set when it cannot. Supplied by a front end that can draw; without one the
  // "screenshot" command answers with an error.
  using Screenshotter =
      std::function<bool(const std::string& path, int& width, int& height, std::string& error)>;
  void SetScreenshotter(Screenshotter screenshotter) { screenshotter_ = std::move(screenshotter); }

 private:
  nlohmann::json Dispatch(const nlohmann::json& request, DriverExit& exit);
  void Frames(long long count);
  engine::GameObject& Object(const nlohmann::json& request, const char* field);
  engine::GameObject& DragEnd(const nlohmann::json& where);
  engine::Vec2 ScreenPointOf(engine::GameObject& object);

  scene::GameSession& session_;
  int stepsPerSecond_;
  Screenshotter screenshotter_;
};

}  // namespace headless
