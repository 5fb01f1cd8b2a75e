#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "frontends/headless/command_table.h"
#include "frontends/headless/driver_commands.h"
#include "frontends/headless/scenario.h"
#include "frontends/sdl/draw_list.h"
#include "frontends/sdl/window.h"
#include "scene/game_session.h"

namespace sdl {

// Plays a scenario of driver requests into the real window, one command after another on the
// window's own clock. "advance" waits game steps while the window runs at its usual rate;
// "click", "tap", "drag", "scroll" and "key" become SDL mouse and key events at the object's
// place on the screen, so they take the player's path through PointerInput; "settle" runs
// steps at the window's pace until nothing is in flight; "state" and "screenshot" read the
// frame just drawn; the store commands, "text" and "find" run at once; "pause" and "resume"
// are the application's background events; "quit" closes as the window's close does; "kill"
// ends the process without saving; "reload" is refused (the window keeps its one session).
// One command is the window's own: "window" reports the window (frames drawn, size, place,
// full screen, focus) and may ask it to take a size.
//
// While a command runs, the window runs only the game steps the command asks for, so the
// scenario plays the same steps as its headless replay. Each reply goes as one JSON line to
// the replies file; a failing command is logged with its file and line, and closes the
// window. After the last command the window is the player's.
class ScenarioPlayer {
 public:
  // `stepsPerSecond` is the window's fixed step rate.
  ScenarioPlayer(scene::GameSession& session, headless::Scenario scenario, int stepsPerSecond);
  ScenarioPlayer(const ScenarioPlayer&) = delete;
  ScenarioPlayer& operator=(const ScenarioPlayer&) = delete;

  // Sends the replies to `file` (emptied first); false with `error` when it cannot be written.
  bool WriteRepliesTo(const std::filesystem::path& file, std::string* error);

  // At the start of a frame, before its events are read: ends the command whose wait is over
  // and starts the next ones, queuing their events. `items` is the last frame's draw list.
  void BeforeEvents(const Window& window, const std::vector<DrawItem>& items);
  // How many of the `steps` the frame would run may run now.
  int StepBudget(int steps) const;
  // After each game step.
  void Stepped();
  // After the frame is drawn and before it is shown: answers the commands that read it.
  void AfterPaint(const Window& window);

  // Whether BeforeEvents may read the draw list now: not while a command is still stepping the
  // game (advance), which is when the window may leave the list unbuilt.
  bool wantsItems() const { return !(current_ && stepsLeft_ > 0); }
  // The running command reads the next drawn frame (or the first frame is still to come).
  bool wantsFrame() const { return !painted_ || (current_ && awaitingPaint_ && stepsLeft_ == 0); }
  // The run stopped at a failing command.
  bool failed() const { return failed_; }
  // The commands the window understands: the driver's, by the same names.
  const headless::CommandTable& commands() const { return commands_; }
  // Driver commands the window has no way of playing yet; they answer with an error.
  const std::vector<std::string>& unplayable() const { return unplayable_; }

 private:
  // A stretch of a command: events queued when it starts, then game steps to wait for, the
  // next drawn frame, or steps at the window's pace until `until` holds.
  struct Phase {
    std::vector<SDL_Event> events;
    long long steps = 0;
    bool afterPaint = false;
    std::function<bool()> until;
    // Completes the reply once the phase is over; may turn it into an error.
    std::function<void(nlohmann::json& reply)> finish;
  };
  using Handler = std::function<nlohmann::json(const nlohmann::json&)>;

  std::vector<std::pair<std::string, Handler>> WindowWays();
  // Queues the next phase of the command being started.
  void Then(Phase phase) { phases_.push_back(std::move(phase)); }
  // Events, then `steps` game steps.
  static Phase Send(std::vector<SDL_Event> events, long long steps);
  // `steps` game steps, then `finish`.
  static Phase Wait(long long steps, std::function<void(nlohmann::json&)> finish);
  // The next drawn frame, read by `finish`.
  static Phase OnDrawn(std::function<void(nlohmann::json&)> finish);
  void StartPhase();
  void EndCommand();
  void RequireRunning() const;
  SDL_Event Mouse(Uint32 type, engine::Vec2 logical) const;

  scene::GameSession& session_;
  headless::Scenario scenario_;
  int stepsPerSecond_;
  headless::CommandTable commands_;
  headless::Screenshotter noScreenshotter_;
  headless::LabelReporter labelsHeadlessOnly_ = [](nlohmann::json&, std::string& error) {
    error = "labels are measured by the headless driver (--driver or --script), not in the window";
    return false;
  };
  headless::DriverExit exit_ = headless::DriverExit::None;
  std::vector<std::string> unplayable_;
  // A scenario's "touch" went down and has not been let go, and where it is now.
  bool touchDown_ = false;
  engine::Vec2 touchAt_;
  std::ofstream replies_;

  std::size_t next_ = 0;
  const headless::ScenarioLine* current_ = nullptr;
  nlohmann::json reply_;
  std::deque<Phase> phases_;
  long long stepsLeft_ = 0;
  bool awaitingPaint_ = false;
  // The running phase's condition, while it waits for one.
  std::function<bool()> until_;
  // A frame has been drawn, so its draw list can be hit-tested.
  bool painted_ = false;
  bool pausedByScript_ = false;
  bool ended_ = false, failed_ = false;
  // The window and draw list, while commands start or read the frame.
  const Window* window_ = nullptr;
  const std::vector<DrawItem>* items_ = nullptr;
};

}  // namespace sdl
