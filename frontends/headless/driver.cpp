#include "frontends/headless/driver.h"

#include <istream>
#include <ostream>

namespace headless {

using nlohmann::json;

namespace {

// Reads one line, without its end, into `line`; false at the end of input. A line longer
// than kMaxRequestBytes is read on to its end without being kept, and `tooLong` set, so an
// endless line neither fills the memory nor takes the next request with it.
bool ReadRequestLine(std::istream& in, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  std::streambuf* buffer = in.rdbuf();
  bool any = false;
  for (;;) {
    const int c = buffer ? buffer->sbumpc() : std::char_traits<char>::eof();
    if (c == std::char_traits<char>::eof()) break;
    any = true;
    if (c == '\n') break;
    if (tooLong) continue;
    // One byte over the limit is kept: it may be the '\r' of a line ending "\r\n".
    if (line.size() > kMaxRequestBytes) {
      tooLong = true;
      line.clear();
      line.shrink_to_fit();
      continue;
    }
    line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kMaxRequestBytes) tooLong = true;
  return any;
}

json TooLong() {
  return {{"ok", false},
          {"error", "the request is longer than " + std::to_string(kMaxRequestBytes) + " bytes (1 MiB)"}};
}

}  // namespace

Driver::Driver(scene::GameSession& session, int stepsPerSecond)
    : session_(&session), stepsPerSecond_(stepsPerSecond) {
  AddCommands();
}

Driver::Driver(std::unique_ptr<scene::GameSession> session, int stepsPerSecond)
    : owned_(std::move(session)), session_(owned_.get()), stepsPerSecond_(stepsPerSecond) {
  AddCommands();
}

void Driver::AddCommands() {
  commands_ = CommandTable();
  AddTimeAndInputCommands(commands_, *session_, stepsPerSecond_);
  AddStoreCommands(commands_, *session_);
  AddInspectionCommands(commands_, *session_, screenshotter_, labels_);
  AddSceneCommands(commands_, *session_);
  AddLifecycleCommands(commands_, *session_, exit_, reload_);
}

json Driver::Answer(const json& request, DriverExit& exit) {
  exit_ = DriverExit::None;
  reload_.reset();
  json reply = request.is_object() ? commands_.Answer(request)
                                   : json{{"ok", false}, {"error", "the request must be a JSON object"}};
  if (reload_ && reply.value("ok", false) == true) {
    // The table that ran the command is rebuilt here, so the reload happens after it returned.
    const ReloadRequest request = *reload_;
    reload_.reset();
    Reload(request, reply);
  } else if (exit_ != DriverExit::Kill) {
    // A request stands between two frames: what it wrote (a click writes outside any frame)
    // goes to the disk as a frame's writes do.
    session_->store().EndFrame();
  }
  exit = exit_;
  return reply;
}

void Driver::Reload(const ReloadRequest& request, json& reply) {
  if (!owned_) {
    reply = {{"ok", false},
             {"error", "this driver drives a session it does not own, so it cannot reload it"}};
    return;
  }
  scene::SessionDef def = owned_->def();
  const engine::ManualWallClock& clock = owned_->wallClock();
  const engine::StartTime start =
      request.at.value_or(engine::StartTime{clock.UnixSeconds(), clock.utcOffsetSeconds()});
  def.startUnixSeconds = start.unixSeconds;
  def.utcOffsetSeconds = start.utcOffsetSeconds;
  // As a crash: no quit save and no pause save. Destroying the session closes its store once
  // the writer has committed what the frames handed over (a command's own writes included),
  // so the new store opens a file no one else writes to any more.
  session_ = nullptr;
  owned_.reset();
  owned_ = std::make_unique<scene::GameSession>(std::move(def));
  session_ = owned_.get();
  AddCommands();
  if (!owned_->ok()) {
    reply = {{"ok", false}, {"error", "the new session could not start: " + owned_->error()}};
    exit_ = DriverExit::Failed;
    return;
  }
  if (onNewSession_) onNewSession_(*owned_);
  owned_->store().EndFrame();
  reply["startTime"] = engine::FormatStartTime(start);
}

std::string Driver::Handle(const std::string& line, DriverExit& exit) {
  exit = DriverExit::None;
  if (line.size() > kMaxRequestBytes) return ReplyLine(TooLong());
  json request = json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (request.is_discarded()) return ReplyLine({{"ok", false}, {"error", "the request is not valid JSON"}});
  return ReplyLine(Answer(request, exit));
}

DriverExit Driver::Run(std::istream& in, std::ostream& out) {
  std::string line;
  bool tooLong = false;
  while (ReadRequestLine(in, line, tooLong)) {
    DriverExit exit = DriverExit::None;
    out << (tooLong ? ReplyLine(TooLong()) : Handle(line, exit)) << '\n' << std::flush;
    if (exit != DriverExit::None) return exit;
  }
  session_->Quit();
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
      if (exit == DriverExit::Failed) {
        result.exit = exit;
        return result;
      }
      break;
    }
    if (exit == DriverExit::Kill) {
      result.exit = DriverExit::Kill;
      return result;
    }
    if (exit == DriverExit::Quit) break;
  }
  session_->Quit();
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
