// The cost of showing and earning big amounts: the label abbreviation across every suffix,
// one income tick of a full board of big incomes, and a whole game second of a full board.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "core/currency.h"
#include "core/game_handler.h"
#include "platform/store/key_value_store.h"
#include "scene/game_components.h"
#include "scene/scene_loader.h"

namespace {

// 10^e + 123456789...: enough digits for the two decimals to come from real digits.
std::string AmountWithExponent(int e) {
  std::string text = "1";
  const std::string tail = "23456789";
  for (int i = 0; i < e; ++i) text += tail[static_cast<std::size_t>(i) % tail.size()];
  return text;
}

// A label short enough for the report: long ones by their length.
std::string Shown(const std::string& label) {
  return label.size() <= 24 ? label
                            : label.substr(0, 8) + "..." + label.substr(label.size() - 4) + " (" +
                                  std::to_string(label.size()) + " chars)";
}

void BM_AbbreviateTxt(benchmark::State& state) {
  const std::string source = AmountWithExponent(static_cast<int>(state.range(0)));
  engine::Text label;
  for (auto _ : state) {
    label.text = source;  // callers write the full decimal text, then abbreviate
    GameHandler::AbbreviateTxt(label);
    benchmark::DoNotOptimize(label.text);
  }
  state.SetLabel(Shown(label.text));
}
BENCHMARK(BM_AbbreviateTxt)->DenseRange(3, 39, 3)->Arg(40);

// Growth with the number of digits, past the last suffix (the label keeps every leading digit).
BENCHMARK(BM_AbbreviateTxt)->Name("BM_AbbreviateTxtDigits")->Arg(3)->Arg(30)->Arg(300)->Arg(3000);

// The big-integer way the label was built before (parse, pick the row, divide, print): the
// reference the text-only path is checked against, kept here for the before and after.
void BM_AbbreviateTxtBigInteger(benchmark::State& state) {
  const std::string source = AmountWithExponent(static_cast<int>(state.range(0)));
  std::string label;
  for (auto _ : state) {
    label = source;
    if (const auto amount = core::ParseAmount(label))
      if (auto shortened = core::AbbreviateLabel(*amount)) label = *shortened;
    benchmark::DoNotOptimize(label);
  }
  state.SetLabel(Shown(label));
}
BENCHMARK(BM_AbbreviateTxtBigInteger)->Arg(3)->Arg(21)->Arg(40)->Arg(300)->Arg(3000);

// The incomes of levels 28 to 52 (about 10^14 to 10^27): a late-game full board.
std::vector<std::string> FullBoardIncomes() {
  std::vector<std::string> incomes;
  for (int i = 0; i < 25; ++i) incomes.push_back(AmountWithExponent(14 + i * 13 / 24));
  return incomes;
}

// One tick of every cat: parse its income text, add it to the balance, write the balance
// label and abbreviate it, as 25 income ticks in one frame do.
void BM_IncomeTickFullBoard(benchmark::State& state) {
  const auto incomes = FullBoardIncomes();
  core::Amount balance = *core::ParseAmount(AmountWithExponent(30));
  engine::Text label;
  for (auto _ : state) {
    for (const auto& income : incomes) {
      balance += *core::ParseAmount(income);
      label.text = core::AmountText(balance);
      GameHandler::AbbreviateTxt(label);
    }
    benchmark::DoNotOptimize(label.text);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(incomes.size()));
}
BENCHMARK(BM_IncomeTickFullBoard);

// One tick of a full board on a balance of `state.range(0)` digits, through the controller's
// own UpdateCurrency: the balance's text follows the sum, so the tick grows linearly with the
// digits (the label keeps every leading digit past the last suffix, so it copies them).
void BM_IncomeTickDigits(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  store::MemoryStore store;
  engine::Services services;
  services.store = &store;
  engine::ComponentRegistry registry;
  scene::RegisterGameComponents(registry);
  auto loaded = scene::LoadSceneFile(PURRMERGE_SOURCE_ASSETS "/scenes/game.json", services, registry);
  loaded.scene->Begin();
  GameHandler& game = *GameHandler::instance;
  game.totalCurrency = *core::ParseAmount(AmountWithExponent(static_cast<int>(state.range(0)) - 1));
  game.UpdateCurrency(0);
  std::vector<core::Amount> incomes;
  for (const auto& income : FullBoardIncomes()) incomes.push_back(*core::ParseAmount(income));
  for (auto _ : state)
    for (const auto& income : incomes) game.UpdateCurrency(income);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(incomes.size()));
}
BENCHMARK(BM_IncomeTickDigits)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same tick printing the whole balance each time, as it was before: GMP's printing grows
// faster than the digits.
void BM_IncomeTickPrintDigits(benchmark::State& state) {
  std::vector<core::Amount> incomes;
  for (const auto& income : FullBoardIncomes()) incomes.push_back(*core::ParseAmount(income));
  core::Amount balance = *core::ParseAmount(AmountWithExponent(static_cast<int>(state.range(0)) - 1));
  engine::Text label;
  for (auto _ : state) {
    for (const auto& income : incomes) {
      balance += income;
      label.text = core::AmountText(balance);
      GameHandler::AbbreviateTxt(label);
    }
    benchmark::DoNotOptimize(label.text);
  }
}
BENCHMARK(BM_IncomeTickPrintDigits)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A whole game second (60 frames) of the real scene with every bed open and a cat of a
// different level on each: 25 ticks, their pop tweens and indicators.
void BM_FullBoardGameSecond(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);  // the start-up self-check would flood the output
  store::MemoryStore store;
  engine::Services services;
  services.store = &store;
  engine::ComponentRegistry registry;
  scene::RegisterGameComponents(registry);
  auto loaded = scene::LoadSceneFile(PURRMERGE_SOURCE_ASSETS "/scenes/game.json", services, registry);
  engine::Scene& s = *loaded.scene;
  s.Begin();
  GameHandler& game = *GameHandler::instance;
  std::size_t level = 27;
  board::Board& board = game.board();
  for (engine::GameObject* bed : board.Beds()) {
    bed->SetActive(true);
    if (board::Board::IsFree(*bed)) board.Place(level++ % board.catalogue().size(), *bed);
  }
  for (auto _ : state)
    for (int frame = 0; frame < 60; ++frame) s.Step(1.0 / 60);
  state.SetLabel(core::AbbreviateLabel(game.totalCurrency).value_or("0"));
}
BENCHMARK(BM_FullBoardGameSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
