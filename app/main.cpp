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

#include "app/logging.h"
#include "app/paths.h"
#include "app/save_commands.h"
#include "app/settings_file.h"
#include "app/version.h"
#include "frontends/headless/driver.h"
#include "frontends/headless/headless_runner.h"
#include "frontends/headless/state_report.h"
#include "frontends/sdl/offscreen.h"
#include "frontends/sdl/runtime.h"
#include "frontends/sdl/window_app.h"
#include "platform/app/save_file_port.h"
#include "platform/app/start_time.h"
#include "scene/game_session.h"

namespace {

std::atomic<bool> stopRequested{false};

void OnStopSignal(int) { stopRequested.store(true); }

// Art from the assets folder; sounds from it or, in a build tree, from the build.
sdl::AssetDirs FrontEndAssets(const std::filesystem::path& assets) {
  sdl::AssetDirs dirs;
  dirs.sprites = assets / "sprites";
  dirs.sounds = {assets / "sounds", PURRMERGE_BUILD_SOUNDS};
  return dirs;
}

// Screenshots with the software renderer; SDL starts without video on first use.
class Screenshots {
 public:
  explicit Screenshots(sdl::AssetDirs dirs) : dirs_(std::move(dirs)) {}
  bool Take(engine::Scene& scene, const std::string& path, int& width, int& height, std::string& error) {
    if (!runtime_) runtime_ = sdl::Runtime::Start(false, &error);
    if (!runtime_) return false;
    if (!offscreen_) offscreen_ = std::make_unique<sdl::Offscreen>(dirs_);
    if (!offscreen_->Save(scene, path, &error)) return false;
    width = offscreen_->width();
    height = offscreen_->height();
    return true;
  }
  bool Labels(engine::Scene& scene, nlohmann::json& labels, std::string& error) {
    if (!runtime_) runtime_ = sdl::Runtime::Start(false, &error);
    if (!runtime_) return false;
    if (!offscreen_) offscreen_ = std::make_unique<sdl::Offscreen>(dirs_);
    if (!offscreen_->ok()) {
      error = "no software renderer to lay the labels out";
      return false;
    }
    labels = offscreen_->Labels(scene);
    return true;
  }
  // Forgets what the drawing kept of the last session (the board it watched for effects).
  void NewSession() { offscreen_.reset(); }
  ~Screenshots() { offscreen_.reset(); }

 private:
  sdl::AssetDirs dirs_;
  std::unique_ptr<sdl::Runtime> runtime_;
  std::unique_ptr<sdl::Offscreen> offscreen_;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Purrmerge, an idle merge game about cats"};
  bool headlessMode = false, driverMode = false, verbose = false;
  std::string dataDir, assetsDir, screenshot, settingsFile, scriptFile, startTime;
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
  auto* screenshotOption = cli.add_option("--screenshot", screenshot,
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

  const auto data = app::ResolveDataDir(dataDir);
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  if (ec) {
    std::cerr << "purrmerge: cannot create the data folder " << data << ": " << ec.message() << "\n";
    return 1;
  }
  app::SetUpLogging(data, verbose);
  // The first line of every run says which build wrote what follows.
  spdlog::info("purrmerge {} starting", app::VersionText());

  // Saves carried in and out need no game: the store alone, then the process ends.
  if (!exportSave.empty()) return app::ExportSaveFile(data, exportSave);
  if (!importSave.empty()) return app::ImportSaveFile(data, importSave);

  std::unique_ptr<sdl::Runtime> video;
  if (windowMode) {
    std::string error;
    video = sdl::Runtime::Start(true, &error);
    if (!video) {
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
  def.assetsDir = app::ResolveAssetsDir(assetsDir, app::ExecutableDir(sdl::ExecutableDir(), argv[0]));
  spdlog::info("assets from {}", def.assetsDir.string());
  // A player's game draws anew each start; runs for tests and bots repeat unless told otherwise.
  def.seed = windowMode && seedOption->count() == 0 ? std::random_device{}() : seed;
  if (start) {
    def.startUnixSeconds = start->unixSeconds;
    def.utcOffsetSeconds = start->utcOffsetSeconds;
  }
  const app::Settings settings = app::LoadSettings(
      settingsFile.empty() ? std::nullopt : std::optional<std::filesystem::path>(settingsFile), data,
      def.assetsDir);
  def.tuningBaseUrl = settings.tuningBaseUrl;
  def.geolocationUrl = settings.geolocationUrl;
  def.ads.initSucceeds = settings.ads.simulatedInitOk;
  def.ads.featureSwitch = settings.ads.featureSwitch;
  def.ads.rewardedAvailable = settings.ads.rewardedAvailable;
  def.ads.fillRate = settings.ads.fillRate;
  def.ads.videoSeconds = settings.ads.videoSeconds;
  def.developerKeys = settings.developerKeys;
  def.pseudoLocale = settings.pseudoLocale;
  def.storeLink = settings.storeLink;
  def.exportDir = app::DownloadsFolder();
  def.smtp = settings.smtp;
  auto owned = std::make_unique<scene::GameSession>(def);
  if (!owned->ok()) {
    std::cerr << "purrmerge: " << owned->error() << "\n";
    return 1;
  }

  const sdl::AssetDirs frontEnd = FrontEndAssets(def.assetsDir);
  if (windowMode) {
    scene::GameSession& session = *owned;
    sdl::WindowDef window;
    window.dirs = frontEnd;
    window.placementFile = data / "window.json";
    if (const char* script = std::getenv("PURRMERGE_INPUT_SCRIPT"); script && *script)
      window.inputScript = script;
    if (const char* replies = std::getenv("PURRMERGE_SCRIPT_REPLIES"); replies && *replies)
      window.scriptReplies = replies;
    window.writeState = [&session](const std::filesystem::path& file) {
      std::ofstream(file) << headless::DescribeState(session).dump(2) << "\n";
    };
    const int code = sdl::RunWindow(session, window);
    spdlog::info("window closed after {:.1f} s of game time", session.scene().clock().time());
    return code;
  }

  Screenshots screenshots(frontEnd);
  if (scenario || driverMode) {
    // The driver owns the session, so a reload can put a new one in its place.
    headless::Driver driver(std::move(owned), stepsPerSecond);
    // An imported save starts a new scene in the same session: the drawing forgets the old one.
    int restarts = 0;
    auto sameScene = [&] {
      if (driver.session().restarts() == restarts) return;
      restarts = driver.session().restarts();
      screenshots.NewSession();
    };
    driver.SetScreenshotter([&](const std::string& path, int& w, int& h, std::string& error) {
      sameScene();
      return screenshots.Take(driver.session().scene(), path, w, h, error);
    });
    driver.SetLabelReporter([&](nlohmann::json& labels, std::string& error) {
      sameScene();
      return screenshots.Labels(driver.session().scene(), labels, error);
    });
    driver.OnNewSession([&](scene::GameSession& session) {
      restarts = session.restarts();
      screenshots.NewSession();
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
  if (!screenshot.empty()) {
    const long long steps = std::llround(std::max(seconds, 0.0) * stepsPerSecond);
    for (long long i = 0; i < steps; ++i) session.Step(1.0 / stepsPerSecond);
    int w = 0, h = 0;
    std::string error;
    const bool saved = screenshots.Take(session.scene(), screenshot, w, h, error);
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
