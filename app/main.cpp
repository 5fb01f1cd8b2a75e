// Purrmerge: the command line, then the window, the headless runner or the driver.
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include "app/front_end_loader.h"
#include "app/logging.h"
#include "app/paths.h"
#include "app/save_commands.h"
#include "app/settings_file.h"
#include "app/tune/tune_main.h"
#include "app/version.h"
#include "frontends/headless/driver.h"
#include "frontends/headless/headless_runner.h"
#include "frontends/headless/state_report.h"
#include "platform/app/data_folder_lock.h"
#include "platform/app/save_file_port.h"
#include "platform/app/start_time.h"
#include "scene/game_session.h"

namespace {

// Written by the signal handler and watched by the realtime headless run; atomic because the
// handler can interrupt that run at an arbitrary point.
std::atomic<bool> stopRequested{false};

// Does no more than set the flag, since logging, allocating or saving is not allowed inside a
// signal handler. The work of quitting is left to the code that watches the flag.
void OnStopSignal(int) { stopRequested.store(true); }

// The exit status of a start refused because another game plays the same save.
constexpr int kExitAlreadyRunning = 3;

std::string AlreadyRunningMessage(const std::filesystem::path& data, const std::string& holder) {
  std::error_code ec;
  const std::filesystem::path shown = std::filesystem::absolute(data, ec);
  return "Purrmerge is already running with this save: " + (ec ? data : shown).string() +
         (holder.empty() ? "" : " (" + holder + ")") +
         ". Go back to that game, or close it before starting again.";
}

// Art from the assets folder; sounds from it or, in a build tree, from the build.
sdl::AssetDirs FrontEndAssets(const std::filesystem::path& assets) {
  sdl::AssetDirs dirs;
  dirs.sprites = assets / "sprites";
  dirs.sounds = {assets / "sounds", PURRMERGE_BUILD_SOUNDS};
  return dirs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "tune") return tune::Main(argc - 1, argv + 1);
  CLI::App cli{"Purrmerge, an idle merge game about cats"};
  cli.footer(
      "purrmerge tune check|simulate|compare: check tuning sheets and measure their pace (tune --help)");
  bool headlessMode = false, driverMode = false, verbose = false;
  std::string dataDir, assetsDir, screenshotFile, settingsFile, scriptFile, startTime;
  std::uint64_t seed = 1;
  double seconds = -1;
  int stepsPerSecond = 60;
  auto* headlessFlag = cli.add_flag("--headless", headlessMode, "Run without a window, on a virtual clock");
  auto* driverFlag =
      cli.add_flag("--driver", driverMode, "Automation driver: JSON requests on stdin, replies on stdout");
  cli.add_option("--data-dir", dataDir, "Persistent-data folder (store, downloads, logs)");
  cli.add_option("--assets", assetsDir, "Assets folder");
  cli.add_option("--settings", settingsFile,
                 "Settings file (TOML); else $PURRMERGE_SETTINGS, else settings.toml in the data folder");
  CLI::Option* seedOption = cli.add_option(
      "--seed", seed,
      "Seed of the game's random source (headless runs default to 1; the window to a new one)");
  cli.add_option("--seconds", seconds, "Game seconds to run headless before quitting")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--steps-per-second", stepsPerSecond, "Fixed steps per game second")
      ->check(CLI::Range(1, 1000));
  auto* screenshotOption = cli.add_option("--screenshot", screenshotFile,
                                          "With --headless: after --seconds, save the screen as a PNG file");
  cli.add_option("--script", scriptFile,
                 "With --headless: replay a scenario file of driver requests, printing each reply")
      ->needs(headlessFlag)
      ->excludes(driverFlag)
      ->excludes(screenshotOption)
      ->excludes("--seconds");
  cli.add_option("--start-time", startTime,
                 "With --headless or --driver: the wall clock's start, a local date and time such as "
                 "2026-03-10T09:00:00, with an optional UTC offset (+07:00); else the system's clock");
  std::string exportSave, importSave;
  auto* exportOption =
      cli.add_option("--export-save", exportSave,
                     "Write the saved game to FILE as an exported save (.purrmerge), then exit");
  cli.add_option(
         "--import-save", importSave,
         "Replace the saved game with the save FILE (checked whole first; the current one is backed up "
         "in the data folder's backups), then exit")
      ->excludes(exportOption);
  cli.add_flag("-v,--verbose", verbose, "Log everything to stderr");
  cli.set_version_flag("--version", std::string("purrmerge ") + app::VersionText(),
                       "Print the version and exit");
  CLI11_PARSE(cli, argc, argv);

  const bool windowMode = !headlessMode && !driverMode;
  std::optional<engine::StartTime> start;
  if (cli.count("--start-time") > 0) {
    std::string error;
    if (windowMode) {
      std::cerr
          << "purrmerge: --start-time needs --headless or --driver; the window runs on the system's clock\n";
      return 1;
    }
    start = engine::ParseStartTime(startTime, &error);
    if (!start) {
      std::cerr << "purrmerge: --start-time: " << error << "\n";
      return 1;
    }
  }

  if (!start) {
    // The window and runs without --start-time play in the system's time zone: it must be one.
    std::string error;
    if (!engine::SystemUtcOffsetNow(&error)) {
      std::cerr << "purrmerge: " << error << "\n";
      return 1;
    }
  }

  const auto data = app::ResolveDataDir(dataDir);
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  if (ec) {
    std::cerr << "purrmerge: cannot create the data folder " << data << ": " << ec.message() << "\n";
    return 1;
  }
  // The window front end (SDL and its libraries) is loaded only when something draws.
  const std::filesystem::path executableDir = app::ExecutableDir(app::RunningExecutableDir(), argv[0]);
  app::FrontEndLoader frontEnds(executableDir,
                                FrontEndAssets(app::ResolveAssetsDir(assetsDir, executableDir)));
  app::SetUpConsoleLogging(verbose);
  // One game per save: a second one would mix its writes with the first's. Taken before the log
  // opens, so a refused start leaves the running game's log alone.
  const app::DataFolderLockResult folderLock = app::LockDataFolder(data);
  if (folderLock.heldElsewhere) {
    const std::string message = AlreadyRunningMessage(data, folderLock.detail);
    std::cerr << "purrmerge: " << message << "\n";
    if (windowMode) {
      std::string error;
      if (sdl::FrontEnd* frontEnd = frontEnds.Get(error)) frontEnd->ShowNotice("Purrmerge", message);
    }
    return kExitAlreadyRunning;
  }
  app::SetUpLogging(data, verbose);
  // The first line of every run says which build wrote what follows.
  spdlog::info("purrmerge {} starting", app::VersionText());
  if (!folderLock.lock)
    spdlog::warn("the data folder cannot be locked ({}); another game started on it would not be stopped",
                 folderLock.detail);

  // Saves carried in and out need no game: the store alone, then the process ends.
  if (!exportSave.empty()) return app::ExportSaveFile(data, exportSave);
  if (!importSave.empty()) return app::ImportSaveFile(data, importSave);

  if (windowMode) {
    std::string error;
    sdl::FrontEnd* frontEnd = frontEnds.Get(error);
    if (!frontEnd) {
      std::cerr << "purrmerge: " << error << "\n";
      return 1;
    }
    if (!frontEnd->StartVideo(error)) {
      // Playing needs a window; headless mode is no way to play, only to test and automate.
      std::cerr << "purrmerge: no display available (" << error
                << "); play on a desktop session, or under a virtual display with "
                   "xvfb-run -s \"-screen 0 540x960x24\" purrmerge; --headless runs the game without "
                   "a window for tests, screenshots and the automation driver, not for playing\n";
      return 2;
    }
  }

  // A scenario with a bad line is refused before the game starts, so it changes nothing.
  std::optional<headless::Scenario> scenario;
  if (!scriptFile.empty()) {
    std::string error;
    scenario = headless::LoadScenario(scriptFile, &error);
    if (!scenario) {
      std::cerr << "purrmerge: " << error << "\n";
      return 1;
    }
  }

  scene::SessionDef def;
  def.dataDir = data;
  def.assetsDir = app::ResolveAssetsDir(assetsDir, executableDir);
  spdlog::info("data folder {} (log in {}), assets from {}", data.string(), (data / "logs").string(),
               def.assetsDir.string());
  // A player's game draws anew each start; runs for tests and bots repeat unless told otherwise.
  def.seed = windowMode && seedOption->count() == 0 ? std::random_device{}() : seed;
  if (start) {
    def.startUnixSeconds = start->unixSeconds;
    def.utcOffsetSeconds = start->utcOffsetSeconds;
  }
  const app::Settings settings = app::LoadSettings(
      settingsFile.empty() ? std::nullopt : std::optional<std::filesystem::path>(settingsFile), data,
      def.assetsDir);
  scene::TakeDeploymentSettings(settings, def);
  def.exportDir = app::DownloadsFolder();
  auto owned = std::make_unique<scene::GameSession>(def);
  if (!owned->ok()) {
    std::cerr << "purrmerge: " << owned->error() << "\n";
    return 1;
  }

  if (windowMode) {
    scene::GameSession& session = *owned;
    sdl::WindowDef window;
    window.dirs = FrontEndAssets(def.assetsDir);
    window.placementFile = data / "window.json";
    if (const char* script = std::getenv("PURRMERGE_INPUT_SCRIPT"); script && *script)
      window.inputScript = script;
    if (const char* replies = std::getenv("PURRMERGE_SCRIPT_REPLIES"); replies && *replies)
      window.scriptReplies = replies;
    window.writeState = [&session](const std::filesystem::path& file) {
      std::ofstream(file) << headless::DescribeState(session).dump(2) << "\n";
    };
    std::string unused;
    const int code = frontEnds.Get(unused)->RunWindow(session, window);
    spdlog::info("window closed after {:.1f} s of game time", session.scene().clock().time());
    return code;
  }

  // Screenshots and label reports draw with the software renderer, SDL started without video.
  auto screenshot = [&frontEnds](engine::Scene& scene, const std::string& path, int& w, int& h,
                                 std::string& error) {
    sdl::FrontEnd* frontEnd = frontEnds.Get(error);
    return frontEnd && frontEnd->Screenshot(scene, path, w, h, error);
  };
  if (scenario || driverMode) {
    // The driver owns the session, so a reload can put a new one in its place.
    headless::Driver driver(std::move(owned), stepsPerSecond);
    // An imported save starts a new scene in the same session: the drawing forgets the old one.
    int restarts = 0;
    auto sameScene = [&] {
      if (driver.session().restarts() == restarts) return;
      restarts = driver.session().restarts();
      if (sdl::FrontEnd* frontEnd = frontEnds.loaded()) frontEnd->NewSession();
    };
    driver.SetScreenshotter([&](const std::string& path, int& w, int& h, std::string& error) {
      sameScene();
      return screenshot(driver.session().scene(), path, w, h, error);
    });
    driver.SetLabelReporter([&](nlohmann::json& labels, std::string& error) {
      sameScene();
      sdl::FrontEnd* frontEnd = frontEnds.Get(error);
      return frontEnd && frontEnd->Labels(driver.session().scene(), labels, error);
    });
    driver.OnNewSession([&](scene::GameSession& session) {
      restarts = session.restarts();
      if (sdl::FrontEnd* frontEnd = frontEnds.loaded()) frontEnd->NewSession();
    });
    if (scenario) {
      const headless::ReplayResult result = driver.Replay(*scenario, &std::cout);
      if (result.exit == headless::DriverExit::Kill) std::_Exit(0);
      if (result.failed) {
        const std::string usage = driver.commands().UsageOf(result.failed->request);
        std::cerr << "purrmerge: " << scenario->Where(*result.failed) << ": " << result.error
                  << (usage.empty() ? "" : " (usage: " + usage + ")") << "\n";
        return 1;
      }
      return 0;
    }
    switch (driver.Run(std::cin, std::cout)) {
      case headless::DriverExit::Kill:
        // As a crash would: no quit save, no destructors, no flush of pending store writes.
        std::_Exit(0);
      case headless::DriverExit::Failed:
        std::cerr << "purrmerge: the game could not go on after a reload (see the log)\n";
        return 1;
      default:
        return 0;
    }
  }

  scene::GameSession& session = *owned;
  headless::HeadlessRunner runner(session, stepsPerSecond);
  if (!screenshotFile.empty()) {
    const long long steps = std::llround(std::max(seconds, 0.0) * stepsPerSecond);
    for (long long i = 0; i < steps; ++i) session.Step(1.0 / stepsPerSecond);
    int w = 0, h = 0;
    std::string error;
    const bool saved = screenshot(session.scene(), screenshotFile, w, h, error);
    session.Quit();
    if (!saved) {
      std::cerr << "purrmerge: " << error << "\n";
      return 1;
    }
    return 0;
  }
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
