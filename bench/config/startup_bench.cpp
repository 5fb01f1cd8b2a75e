// From the start of a game to the game being revealed, with the tuning sheets that ship with
// it (file:// through the same HTTP client as a server would be): load the scene, fetch and
// read the five sheets, start the advertising SDK, lift the loading screen.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <filesystem>

#include "scene/game_session.h"
#include "ui/loading_screen.h"

namespace {

void BM_StartToRevealed(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  const auto dataDir = std::filesystem::temp_directory_path() / "purrmerge-startup-bench";
  std::filesystem::create_directories(dataDir);
  std::int64_t frames = 0;
  for (auto _ : state) {
    scene::SessionDef def;
    def.assetsDir = PURRMERGE_SOURCE_ASSETS;
    def.dataDir = dataDir;
    def.memoryStore = true;
    scene::GameSession session(def);
    while (LoadinScreen::instance && LoadinScreen::instance->gameObject()->activeSelf() && frames < 100000) {
      session.Step(1.0 / 60);
      ++frames;
    }
  }
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_StartToRevealed)->Unit(benchmark::kMillisecond);

}  // namespace
