// CSV reading speed on a tuning-shaped sheet and on long lines, from memory and from a stream,
// beside the backtracking regular-expression split it replaces.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "config/csv_reader.h"

namespace {

constexpr std::size_t kSheetBytes = 10'000'000;

// Rows like the tuning sheets': a level, a big price, a rate, a quoted range with a comma, a
// short name, now and then a quoted text with commas and doubled quotes.
std::string TuningSheet(std::size_t bytes) {
  std::mt19937 random(1);
  std::uniform_int_distribution<int> level(1, 52), digits(3, 27), percent(0, 100), oneIn(0, 9);
  std::string sheet = "Level,Price,AdRate,Range,Name,Note\n";
  while (sheet.size() < bytes) {
    const int lv = level(random);
    std::string price = "1";
    for (int d = digits(random); d > 0; --d) price += static_cast<char>('0' + d % 10);
    sheet += std::to_string(lv) + ',' + price + ",0." + std::to_string(percent(random)) + ",\"" +
             std::to_string(lv) + ".5," + std::to_string(lv * 2) + "\",Cat " + std::to_string(lv) + ',';
    if (oneIn(random) == 0) sheet += "\"Purr, then \"\"merge\"\", then nap\"";
    sheet += '\n';
  }
  return sheet;
}

// Lines of `lineBytes` each, of short numeric and text fields, about `bytes` in all.
std::string LongLines(std::size_t lineBytes, std::size_t bytes) {
  std::string line;
  for (int i = 0; line.size() + 16 < lineBytes; ++i)
    line += (i % 3 == 2 ? "\"a,b\"" : std::to_string(i * 7919)) + ',';
  line += "end\n";
  std::string text;
  while (text.size() < bytes) text += line;
  return text;
}

void Report(benchmark::State& state, std::size_t bytes, std::int64_t rows) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
  state.counters["rows_per_second"] = benchmark::Counter(
      static_cast<double>(rows) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["rows"] = static_cast<double>(rows);
}

std::int64_t ReadAll(CsvReader& reader, std::vector<std::string>& row) {
  while (reader.Next(row)) benchmark::DoNotOptimize(row.data());
  return reader.RowIndex();
}

void BM_CsvTuningSheetFromMemory(benchmark::State& state) {
  const std::string sheet = TuningSheet(kSheetBytes);
  std::vector<std::string> row;
  std::int64_t rows = 0;
  for (auto _ : state) {
    CsvReader reader = CsvReader::FromText(sheet);
    rows = ReadAll(reader, row);
  }
  Report(state, sheet.size(), rows);
}
BENCHMARK(BM_CsvTuningSheetFromMemory)->Unit(benchmark::kMillisecond);

// A sheet of real size: a header and one row per cat level, reader set-up included.
void BM_CsvTuningSheetOf52Rows(benchmark::State& state) {
  std::string sheet = TuningSheet(1);
  for (int i = 0; i < 52; ++i)
    sheet += std::to_string(i + 1) + ",1250000,0.25,\"1,5\",Cat " + std::to_string(i + 1) + ",\n";
  std::vector<std::string> row;
  std::int64_t rows = 0;
  for (auto _ : state) {
    CsvReader reader = CsvReader::FromText(sheet);
    rows = ReadAll(reader, row);
  }
  Report(state, sheet.size(), rows);
  state.SetLabel(std::to_string(sheet.size()) + " bytes");
}
BENCHMARK(BM_CsvTuningSheetOf52Rows);

void BM_CsvTuningSheetFromStream(benchmark::State& state) {
  const std::string sheet = TuningSheet(kSheetBytes);
  std::vector<std::string> row;
  std::int64_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::istringstream in(sheet);
    state.ResumeTiming();
    CsvReader reader(in);
    rows = ReadAll(reader, row);
  }
  Report(state, sheet.size(), rows);
}
BENCHMARK(BM_CsvTuningSheetFromStream)->Unit(benchmark::kMillisecond);

void BM_CsvLongLines(benchmark::State& state) {
  const std::string text = LongLines(static_cast<std::size_t>(state.range(0)), kSheetBytes);
  std::vector<std::string> row;
  std::int64_t rows = 0;
  for (auto _ : state) {
    CsvReader reader = CsvReader::FromText(text);
    rows = ReadAll(reader, row);
  }
  Report(state, text.size(), rows);
}
BENCHMARK(BM_CsvLongLines)->Arg(100)->Arg(10 * 1024)->Arg(100 * 1024)->Unit(benchmark::kMillisecond);

// The splitter pattern run by std::regex over each line: the approach the reader replaces.
// 100-byte lines only: at 10 KB it crawls and at 100 KB it overflows the stack.
void BM_StdRegexSplit(benchmark::State& state) {
  const std::string text = LongLines(static_cast<std::size_t>(state.range(0)), 100'000);
  const std::regex splitter(",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))");
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  for (auto _ : state) {
    for (const std::string& line : lines) {
      for (std::sregex_token_iterator it(line.begin(), line.end(), splitter, -1), end; it != end; ++it) {
        benchmark::DoNotOptimize(it->first);
      }
    }
  }
  Report(state, text.size(), static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_StdRegexSplit)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
