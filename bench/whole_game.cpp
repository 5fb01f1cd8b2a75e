// The whole game at speed: a day of game time (24 h by default) on a full board of 25 cats of
// levels 28 to 52 with auto-merge, double income and the balloon mode kept running (each
// started again the second it ends, as a player watching every video would), pop-ups closed
// as a player would close them. Prints game seconds per wall second, peak memory and a hash
// of the end state (the driver's state report): the same seed must end the same in every
// build, optimised or not.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <spdlog/spdlog.h>

#include "core/game_handler.h"
#include "frontends/headless/state_report.h"
#include "platform/ui/widgets.h"
#include "scene/game_session.h"
#include "ui/loading_screen.h"

namespace {

struct Options {
  double hours = 24;
  std::uint64_t seed = 1;
  int stepsPerSecond = 60;
  int cats = 25;
};

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--hours") o.hours = std::stod(value);
    if (key == "--seed") o.seed = std::stoull(value);
    if (key == "--steps-per-second") o.stepsPerSecond = std::stoi(value);
    if (key == "--cats") o.cats = std::stoi(value);
  }
  return o;
}

// FNV-1a: small, fixed, the same on every machine.
std::uint64_t Fnv1a(const std::string& text) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Keeps the three power-ups running and closes whatever pop-up opened, as a player would.
void Play(scene::GameSession& session) {
  GameHandler& game = *GameHandler::instance;
  if (game.autoMergeButton ? game.autoMergeButton->interactable : !game.IsInvoking("AutoMerge"))
    game.StartMerge();
  if (!game.doubleMoneyEnabled) game.StartDoubleMoney();
  if (!game.balloonEnabled) game.StartTimer();
  const auto& popups = session.automation().value("popups", nlohmann::json::array());
  for (const auto& path : popups) {
    if (!path.is_string()) continue;
    engine::GameObject* popup = session.scene().Find(path.get<std::string>());
    if (!popup || !popup->activeInHierarchy()) continue;
    for (const char* name : {"CloseButton", "OkButton"})
      if (engine::GameObject* b = popup->Find(name))
        if (auto* button = b->GetComponent<engine::Button>(); button && button->Press()) {
          session.EndOutsideFrame();
          break;
        }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  spdlog::set_level(spdlog::level::warn);
  // Its own data folder: the tuning loader writes its copies there.
  const auto data =
      std::filesystem::temp_directory_path() / ("purrmerge-whole-game-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  scene::SessionDef def;
  def.assetsDir = PURRMERGE_SOURCE_ASSETS;
  def.dataDir = data;
  def.memoryStore = true;
  def.seed = options.seed;
  def.startUnixSeconds = 1798000000;
  def.utcOffsetSeconds = 0;
  int code = 0;
  {
    scene::GameSession session(def);
    if (!session.ok()) {
      std::fprintf(stderr, "whole_game: %s\n", session.error().c_str());
      std::filesystem::remove_all(data);
      return 1;
    }
    const double step = 1.0 / options.stepsPerSecond;
    // Until the loading screen lifts (the sheets and the advertising SDK answered).
    for (int i = 0; i < 600 && LoadinScreen::instance && LoadinScreen::instance->gameObject()->activeSelf();
         ++i)
      session.Step(step);
    GameHandler& game = *GameHandler::instance;
    board::Board& board = game.board();
    std::size_t level = 27;
    int placed = 0;
    for (engine::GameObject* bed : board.Beds()) {
      if (placed == options.cats) break;
      bed->SetActive(true);
      while (bed->childCount() > 0) session.scene().Destroy(*bed->GetChild(0));
      board.Place(level++ % board.catalogue().size(), *bed);
      ++placed;
    }
    session.EndOutsideFrame();

    const auto gameSeconds = static_cast<long long>(options.hours * 3600);
    const auto t0 = std::chrono::steady_clock::now();
    for (long long second = 0; second < gameSeconds; ++second) {
      Play(session);
      for (int i = 0; i < options.stepsPerSecond; ++i) session.Step(step);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const std::string state = headless::DescribeState(session).dump();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("game time        %lld s (%.1f h), %d steps per second, seed %llu, %d cats\n", gameSeconds,
                options.hours, options.stepsPerSecond, static_cast<unsigned long long>(options.seed), placed);
    std::printf("wall time        %.2f s\n", wall);
    std::printf("speed            %.0f game seconds per wall second\n",
                static_cast<double>(gameSeconds) / wall);
    std::printf("peak memory      %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::printf("balance          %s (%s)\n", core::AmountText(game.totalCurrency).c_str(),
                game.totalCurrencyText ? game.totalCurrencyText->text.c_str() : "");
    std::printf("merges           %lld\n", static_cast<long long>(game.numberOfMerges));
    std::printf("end state hash   %016llx\n", static_cast<unsigned long long>(Fnv1a(state)));
    session.Quit();
  }
  std::filesystem::remove_all(data);
  return code;
}
