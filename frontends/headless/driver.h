#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "frontends/headless/command_table.h"
#include "frontends/headless/driver_commands.h"
#include "frontends/headless/scenario.h"
#include "scene/game_session.h"

namespace headless {

// How a replayed scenario ended: by quit, kill or its end (Quit), and the line whose command
// failed, if one did (the run stops there).
struct ReplayResult {
  DriverExit exit = DriverExit::Quit;
  const ScenarioLine* failed = nullptr;
  std::string error;
};

// Longest request line the driver reads; a longer one is answered with an error unread.
inline constexpr std::size_t kMaxRequestBytes = std::size_t{1} << 20;

// The automation driver: one JSON request per line in, exactly one JSON reply per line out.
class Driver {
 public:
  // Drives a session someone else owns; "reload" is refused, as the session cannot be replaced.
  Driver(scene::GameSession& session, int stepsPerSecond);
  // Owns the session, so "reload" can put a new one in its place.
  Driver(std::unique_ptr<scene::GameSession> session, int stepsPerSecond);
  // The commands hold on to this driver's fields, so it stays where it was made.
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // The session driven now (a reload replaces it).
  scene::GameSession& session() { return *session_; }
  // Runs after a reload has started a new session, before its reply: a front end drops what
  // it kept of the old one.
  void OnNewSession(std::function<void(scene::GameSession&)> hook) { onNewSession_ = std::move(hook); }

  // Answers one request line. `exit` tells whether the process should end after replying.
  std::string Handle(const std::string& line, DriverExit& exit);
  // Answers one parsed request.
  nlohmann::json Answer(const nlohmann::json& request, DriverExit& exit);
  // Reads requests until end of input or a quit or kill; returns how the run ended. At end
  // of input the game quits as the application would. A line longer than kMaxRequestBytes is
  // skipped to its end and answered with an error.
  DriverExit Run(std::istream& in, std::ostream& out);
  // Runs a scenario's requests in order, writing each reply line to `out` (may be null). The
  // run stops at a failing command, a quit or a kill; unless killed, the game then quits as
  // the application would.
  ReplayResult Replay(const Scenario& scenario, std::ostream* out);

  // Supplied by a front end that can draw; without one "screenshot" answers with an error.
  using Screenshotter = headless::Screenshotter;
  void SetScreenshotter(Screenshotter screenshotter) { screenshotter_ = std::move(screenshotter); }
  // Supplied by a front end that can lay labels out; without one "labels" answers with an error.
  void SetLabelReporter(LabelReporter labels) { labels_ = std::move(labels); }

  // The commands this driver carries out.
  const CommandTable& commands() const { return commands_; }

 private:
  // (Re)builds the command table for the current session.
  void AddCommands();
  // Carries out a reload asked for by the last command, completing its reply.
  void Reload(const ReloadRequest& request, nlohmann::json& reply);

  std::unique_ptr<scene::GameSession> owned_;
  scene::GameSession* session_;
  int stepsPerSecond_;
  Screenshotter screenshotter_;
  LabelReporter labels_;
  std::function<void(scene::GameSession&)> onNewSession_;
  DriverExit exit_ = DriverExit::None;
  std::optional<ReloadRequest> reload_;
  CommandTable commands_;
};

// A reply as one line of JSON. Player and remote texts may hold invalid UTF-8; it is replaced,
// so the reply is still valid JSON.
std::string ReplyLine(const nlohmann::json& reply);

// Replays a scenario against a running session with the driver's commands and no
// screenshots; for benchmarks and tests.
ReplayResult RunScenario(scene::GameSession& session, const Scenario& scenario, std::ostream* out = nullptr,
                         int stepsPerSecond = 60);

}  // namespace headless
