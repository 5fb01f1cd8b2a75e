// Any bytes as one automation-driver request line, answered by the real driver over the shipped game
// (its scene, tuning and catalogue, a memory store): exactly one reply line, valid JSON, an object
// whose "ok" is true or false, with an "error" text when false; no crash, no sanitizer report. The
// game is played on by the requests that come: lines that ask for long runs of frames or waits (an
// advance of more than a quarter second, a key held more than a few frames, a long scroll, a settle
// of more than a tenth of a second) are passed over so the fuzzer keeps its pace, and a quit or kill
// starts a new game as a new process would. The driver is given the session, so it refuses reload.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "frontends/headless/driver.h"
#include "frontends/headless/state_report.h"
#include "scene/game_session.h"

namespace {

using nlohmann::json;

constexpr int kStepsPerSecond = 60;
constexpr double kLongestAdvance = 0.25;
constexpr double kMostKeyFrames = 4;
constexpr double kLongestSettle = 0.1;
// World units: a few strokes of the shop's list.
constexpr double kLongestScroll = 2000;
// A game answers this many requests, then a new one starts: what they stored stays bounded.
constexpr int kRequestsPerGame = 5000;

struct Game {
  std::unique_ptr<scene::GameSession> session;
  std::unique_ptr<headless::Driver> driver;
  int requests = 0;
};

// The data folder (the tuning sheets' local copies).
const std::filesystem::path& DataDir() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "purrmerge-driver-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return dir;
}

void RemoveDataDir() {
  std::error_code ignored;
  std::filesystem::remove_all(DataDir(), ignored);
}

void StartGame(Game& game) {
  game.driver.reset();
  game.session.reset();
  scene::SessionDef def;
  def.dataDir = DataDir();
  def.assetsDir = PURRMERGE_ASSETS_DIR;
  def.memoryStore = true;
  def.startUnixSeconds = 1'800'000'000;
  def.utcOffsetSeconds = 0;
  game.session = std::make_unique<scene::GameSession>(def);
  if (!game.session->ok()) std::abort();
  // The loading screen reads the shipped tuning sheets, then shows the game.
  for (int frame = 0; frame < 600; ++frame) {
    const json loading = headless::DescribeState(*game.session).value("loading", json::object());
    if (!loading.value("shown", true)) break;
    game.session->Step(1.0 / kStepsPerSecond);
  }
  game.driver = std::make_unique<headless::Driver>(*game.session, kStepsPerSecond);
  game.requests = 0;
}

// Requests that would run many frames or wait on the wall clock; the driver's own checks of these
// fields still see every value they refuse (negative, not a number, beyond the limits).
bool RunsLong(const json& request) {
  if (!request.is_object()) return false;
  const auto cmd = request.find("cmd");
  if (cmd == request.end() || !cmd->is_string()) return false;
  auto above = [&request](const char* field, double most) {
    const auto v = request.find(field);
    return v != request.end() && v->is_number() && std::isfinite(v->get<double>()) && v->get<double>() > most;
  };
  if (*cmd == "advance") return above("seconds", kLongestAdvance);
  if (*cmd == "settle") return above("wallSeconds", kLongestSettle);
  if (*cmd == "key") return above("frames", kMostKeyFrames);
  if (*cmd == "scroll") {
    const auto by = request.find("by");
    if (by == request.end() || !by->is_array()) return false;
    for (const json& v : *by)
      if (v.is_number() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) > kLongestScroll)
        return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_level(spdlog::level::off);
  // Registered after the folder's path is made, so it runs before that path is destroyed.
  (void)DataDir();
  std::atexit(RemoveDataDir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Game game;
  const std::string line(reinterpret_cast<const char*>(data), size);
  // The driver reads lines: a line break ends the request.
  if (line.find('\n') != std::string::npos) return -1;
  if (RunsLong(json::parse(line, nullptr, /*allow_exceptions=*/false))) return -1;
  if (!game.session || game.requests >= kRequestsPerGame) StartGame(game);
  ++game.requests;

  headless::DriverExit exit = headless::DriverExit::None;
  const std::string reply = game.driver->Handle(line, exit);
  if (reply.find('\n') != std::string::npos) __builtin_trap();
  const json parsed = json::parse(reply, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object()) __builtin_trap();
  const auto ok = parsed.find("ok");
  if (ok == parsed.end() || !ok->is_boolean()) __builtin_trap();
  if (!ok->get<bool>()) {
    const auto error = parsed.find("error");
    if (error == parsed.end() || !error->is_string() || error->get<std::string>().empty()) __builtin_trap();
  }
  // The process would end here: the next request meets a new game.
  if (exit != headless::DriverExit::None) {
    game.driver.reset();
    game.session.reset();
  }
  return 0;
}
