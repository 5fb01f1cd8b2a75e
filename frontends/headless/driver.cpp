#include "frontends/headless/driver.h"

#include <istream>
#include <ostream>

namespace headless {

using nlohmann::json;

Driver::Driver(scene::GameSession& session, int stepsPerSecond) : session_(session) {
  AddTimeAndInputCommands(commands_, session_, stepsPerSecond);
  AddStoreCommands(commands_, session_);
  AddInspectionCommands(commands_, session_, screenshotter_);
  AddSceneCommands(commands_, session_);
  AddLifecycleCommands(commands_, session_, exit_);
}

json Driver::Answer(const json& request, DriverExit& exit) {
  exit_ = DriverExit::None;
  json reply = request.is_object() ? commands_.Answer(request)
                                   : json{{"ok", false}, {"error", "the request must be a JSON object"}};
  exit = exit_;
  return reply;
}

std::string Driver::Handle(const std::string& line, DriverExit& exit) {
  exit = DriverExit::None;
  json request = json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (request.is_discarded()) return ReplyLine({{"ok", false}, {"error", "the request is not valid JSON"}});
  return ReplyLine(Answer(request, exit));
}

DriverExit Driver::Run(std::istream& in, std::ostream& out) {
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    DriverExit exit;
    out << Handle(line, exit) << '\n' << std::flush;
    if (exit != DriverExit::None) return exit;
  }
  session_.Quit();
  return DriverExit::Quit;
}

ReplayResult Driver::Replay(const Scenario& scenario, std::ostream* out) {
  ReplayResult result;
  for (const ScenarioLine& line : scenario.lines) {
    DriverExit exit;
    const json reply = Answer(line.request, exit);
    if (out) *out << ReplyLine(reply) << '\n' << std::flush;
    if (reply.value("ok", false) != true) {
      result.failed = &line;
      result.error = reply.value("error", std::string("the command failed"));
      break;
    }
    if (exit == DriverExit::Kill) {
      result.exit = DriverExit::Kill;
      return result;
    }
    if (exit == DriverExit::Quit) break;
  }
  session_.Quit();
  return result;
}

std::string ReplyLine(const json& reply) {
  return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

ReplayResult RunScenario(scene::GameSession& session, const Scenario& scenario, std::ostream* out,
                         int stepsPerSecond) {
  Driver driver(session, stepsPerSecond);
  return driver.Replay(scenario, out);
}

}  // namespace headless
