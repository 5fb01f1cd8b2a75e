// How one frame of the real game grows with the board: every bed open, 0 to 25 cats of levels
// 28 and up earning, nothing else happening. Idle objects should cost nothing, so the step
// should grow with the cats' own work (their income ticks) and no faster.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <filesystem>

#include "core/game_handler.h"
#include "scene/game_session.h"
#include "ui/loading_screen.h"

namespace {

void BM_GameStep(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  const auto data =
      std::filesystem::temp_directory_path() / ("purrmerge-step-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  {
    scene::SessionDef def;
    def.assetsDir = PURRMERGE_SOURCE_ASSETS;
    def.dataDir = data;
    def.memoryStore = true;
    def.startUnixSeconds = 1798000000;
    def.utcOffsetSeconds = 0;
    scene::GameSession session(def);
    for (int i = 0; i < 600 && LoadinScreen::instance && LoadinScreen::instance->gameObject()->activeSelf();
         ++i)
      session.Step(1.0 / 60);
    board::Board& board = GameHandler::instance->board();
    const auto cats = static_cast<std::size_t>(state.range(0));
    std::size_t placed = 0;
    for (engine::GameObject* bed : board.Beds()) {
      bed->SetActive(true);
      while (bed->childCount() > 0) session.scene().Destroy(*bed->GetChild(0));
      if (placed < cats) board.Place(27 + placed++, *bed);
    }
    session.EndOutsideFrame();
    // Past the first seconds: the opened beds' and new cats' start-up is done.
    for (int i = 0; i < 120; ++i) session.Step(1.0 / 60);
    for (auto _ : state) session.Step(1.0 / 60);
    state.counters["components"] =
        static_cast<double>(session.scene().root().GetComponentsInChildren<engine::Component>(true).size());
    session.Quit();
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_GameStep)->DenseRange(0, 25, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
