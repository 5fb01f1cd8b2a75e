// The cost of a scripted run: tests/scenarios/buy_and_merge.jsonl (17 game seconds of earning,
// a purchase in the shop and a merge) replayed headless against a fresh game each time, as a
// scripted end-to-end test plays it. Starting the game is not counted.
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "frontends/headless/driver.h"

namespace {

void BM_ReplayBuyAndMerge(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);  // the start-up self-check would flood the output
  std::string error;
  const auto scenario =
      headless::LoadScenario(PURRMERGE_SOURCE_DIR "/tests/scenarios/buy_and_merge.jsonl", &error);
  if (!scenario) {
    state.SkipWithError(error.c_str());
    return;
  }
  scene::SessionDef def;
  def.assetsDir = PURRMERGE_SOURCE_DIR "/assets";
  def.memoryStore = true;
  def.dataDir = std::filesystem::temp_directory_path() / "purrmerge-scenario-bench";
  std::filesystem::create_directories(def.dataDir);
  std::int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<scene::GameSession>(def);
    state.ResumeTiming();
    const headless::ReplayResult result = headless::RunScenario(*session, *scenario);
    state.PauseTiming();
    frames += session->scene().clock().frameCount();
    if (result.failed) {
      state.SkipWithError(("line " + std::to_string(result.failed->number) + ": " + result.error).c_str());
      break;
    }
    session.reset();
    state.ResumeTiming();
  }
  // Items are game frames: the rate shows how much faster than real time a scripted run plays.
  state.SetItemsProcessed(frames);
}
BENCHMARK(BM_ReplayBuyAndMerge)->Unit(benchmark::kMillisecond);

}  // namespace
