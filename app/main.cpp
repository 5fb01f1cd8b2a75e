// Purrmerge: the command line, then the window, the headless runner or the driver.
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include "app/logging.h"
#include "app/paths.h"
#include "frontends/headless/driver.h"
#include "frontends/headless/headless_runner.h"
#include "scene/game_session.h"

namespace {

std::atomic<bool> stopRequested{false};

void OnStopSignal(int) { stopRequested.store(true); }

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Purrmerge, an idle merge game about cats"};
  bool headlessMode = false, driverMode = false, verbose = false;
  std::string dataDir, assetsDir;
  std::uint64_t seed = 1;
  double seconds = -1;
  int stepsPerSecond = 60;
  cli.add_flag("--headless", headlessMode, "Run without a window, on a virtual clock");
  cli.add_flag("--driver", driverMode, "Automation driver: JSON requests on stdin, replies on stdout");
  cli.add_option("--data-dir", dataDir, "Persistent-data folder (store, downloads, logs)");
  cli.add_option("--assets", assetsDir, "Assets folder");
  cli.add_option("--seed", seed, "Seed of the game's random source");
  cli.add_option("--seconds", seconds, "Game seconds to run headless before quitting")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--steps-per-second", stepsPerSecond, "Fixed steps per game second")
      ->check(CLI::Range(1, 1000));
  cli.add_flag("-v,--verbose", verbose, "Log everything to stderr");
  CLI11_PARSE(cli, argc, argv);

  const auto data = app::ResolveDataDir(dataDir);
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  if (ec) {
    std::cerr << "purrmerge: cannot create the data folder " << data << ": " << ec.message() << "\n";
    return 1;
  }
  app::SetUpLogging(data, verbose);

  if (!headlessMode && !driverMode) {
    std::cerr << "purrmerge: the window front end is not built yet; running headless in real time "
                 "(Ctrl-C quits and saves). Data folder: "
              << data.string() << "\n";
    headlessMode = true;
  }

  scene::SessionDef def;
  def.dataDir = data;
  def.assetsDir = app::ResolveAssetsDir(assetsDir, argv[0]);
  def.seed = seed;
  scene::GameSession session(def);
  if (!session.ok()) {
    std::cerr << "purrmerge: " << session.error() << "\n";
    return 1;
  }

  if (driverMode) {
    headless::Driver driver(session, stepsPerSecond);
    if (driver.Run(std::cin, std::cout) == headless::DriverExit::Kill) {
      // As a crash would: no quit save, no destructors, no flush of pending store writes.
      std::_Exit(0);
    }
    return 0;
  }

  headless::HeadlessRunner runner(session, stepsPerSecond);
  if (seconds >= 0) {
    runner.RunFor(seconds);
  } else {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    runner.RunRealtime(stopRequested);
  }
  spdlog::info("quit after {:.1f} s of game time", session.scene().clock().time());
  return 0;
}
