// Frame-thread cost of the store's writes: setting N entries and ending the frame, while the writer
// thread commits and checkpoints in the background on a real file. Frames are paced 1 ms apart (16x
// a 60 fps frame) so each one gets its own commit and checkpoints run during the measurement. The
// comparison row commits the same 100 entries on the frame thread itself, with SQLite's own
// automatic checkpoint, as the store would without its writer thread. Then the writer thread's cost
// of a daily backup, and the time to open a store, intact and with a damaged page (salvage).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/sqlite_backup.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/sqlite_store_file.h"
#include "platform/store/sqlite_writer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kFramePeriod = std::chrono::milliseconds(1);
constexpr int kFrames = 5000;

class BenchFolder {
 public:
  BenchFolder() {
    std::random_device entropy;
    path_ = fs::temp_directory_path() / ("purrmerge-store-bench-" + std::to_string(entropy()));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~BenchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::vector<std::string> Keys(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("board.cell." + std::to_string(i) + ".level");
  return keys;
}

// Median, 99th percentile and maximum of the frames' times, in microseconds (nearest rank).
void ReportPercentiles(benchmark::State& state, std::vector<double> micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  const auto rank = [&](double q) {
    const auto index = static_cast<std::size_t>(std::ceil(q * static_cast<double>(micros.size()))) - 1;
    return micros[std::min(index, micros.size() - 1)];
  };
  state.counters["p50_us"] = rank(0.50);
  state.counters["p99_us"] = rank(0.99);
  state.counters["max_us"] = micros.back();
}

// Times `frame(n)` for every iteration, sleeping to the next frame start outside the measurement.
template <typename Frame>
std::vector<double> RunFrames(benchmark::State& state, Frame&& frame) {
  std::vector<double> micros;
  micros.reserve(kFrames);
  std::int32_t n = 0;
  auto next = Clock::now();
  for (auto _ : state) {
    ++n;
    const auto start = Clock::now();
    frame(n);
    const auto end = Clock::now();
    const std::chrono::duration<double> elapsed = end - start;
    state.SetIterationTime(elapsed.count());
    micros.push_back(elapsed.count() * 1e6);
    next += kFramePeriod;
    std::this_thread::sleep_until(next);
  }
  return micros;
}

void BM_StoreFrameWrites(benchmark::State& state) {
  const auto keys = Keys(static_cast<int>(state.range(0)));
  BenchFolder folder;
  std::vector<double> micros;
  store::SqliteStoreStats stats;
  {
    store::SqliteStore s(folder.path());
    micros = RunFrames(state, [&](std::int32_t frame) {
      for (const std::string& key : keys) s.SetInt(key, frame);
      s.EndFrame();
    });
    s.Flush();
    stats = s.Stats();
  }
  ReportPercentiles(state, std::move(micros));
  state.counters["transactions"] = static_cast<double>(stats.transactions);
  state.counters["checkpoints"] = static_cast<double>(stats.checkpoints);
}
BENCHMARK(BM_StoreFrameWrites)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_SyncCommitOnFrameThread(benchmark::State& state) {
  const auto keys = Keys(static_cast<int>(state.range(0)));
  BenchFolder folder;
  store::sqlite::OpenedFile opened =
      store::sqlite::OpenStoreFile(folder.path() / store::kSqliteStoreFileName, /*unixSeconds=*/0);
  if (!opened.db) {
    state.SkipWithError("cannot open the store file");
    return;
  }
  // SQLite's automatic checkpoint stays on (1000 pages), as it would on a connection of the frame thread.
  store::sqlite::Committer committer(std::move(opened.db));
  std::vector<store::Batch> batches(1);
  std::uint64_t sequence = 0;
  bool failed = false;
  auto micros = RunFrames(state, [&](std::int32_t frame) {
    store::Changes changes;
    for (const std::string& key : keys) changes.insert_or_assign(key, store::Value(frame));
    batches[0] = store::Batch{++sequence, std::move(changes)};
    failed = !committer.Commit(batches, /*durable=*/false) || failed;
  });
  committer.Close();
  if (failed) state.SkipWithError("a commit failed");
  ReportPercentiles(state, std::move(micros));
}
BENCHMARK(BM_SyncCommitOnFrameThread)
    ->Arg(100)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A closed store of `entries` entries about the size of the game's (60 bytes a row), with one daily
// backup of the same entries beside it.
void MakeStore(const fs::path& folder, int entries) {
  store::SqliteStoreOptions options;
  options.unixSeconds = [] { return std::int64_t{1773482400}; };
  store::SqliteStore s(folder, options);
  for (int i = 0; i < entries; ++i) s.SetString("entry." + std::to_string(i), std::string(40, 'v'));
  s.EndFrame();
  const fs::path backup = store::sqlite::DailyBackupPath(s.FilePath(), 1773482400);
  while (!fs::exists(backup)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The writer thread's cost of a daily backup: SQLite's online backup of the whole store into a new file.
void BM_DailyBackup(benchmark::State& state) {
  BenchFolder folder;
  MakeStore(folder.path(), static_cast<int>(state.range(0)));
  std::string error;
  store::sqlite::Connection db = store::sqlite::Connection::Open(folder.path() / store::kSqliteStoreFileName,
                                                                 SQLITE_OPEN_READWRITE, &error);
  const fs::path copy = folder.path() / "copy";
  for (auto _ : state) {
    int code = 0;
    if (!store::sqlite::WriteBackup(db.get(), copy, &error, &code)) state.SkipWithError(error.c_str());
    state.PauseTiming();
    fs::remove(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DailyBackup)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond);

// Opening the store, for comparison with a damaged one: checks and loading every entry.
void BM_OpenStore(benchmark::State& state) {
  BenchFolder folder;
  MakeStore(folder.path(), static_cast<int>(state.range(0)));
  for (auto _ : state) {
    store::SqliteStore s(folder.path());
    benchmark::DoNotOptimize(s.Entries().size());
  }
}
BENCHMARK(BM_OpenStore)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond);

// Opening a store whose file has a garbage page in the middle: the salvage (in key order, then page by
// page), the backup filling the lost rows, moving the file aside and writing the kept rows to a new one.
void BM_OpenDamagedStore(benchmark::State& state) {
  BenchFolder prepared;
  MakeStore(prepared.path(), static_cast<int>(state.range(0)));
  const fs::path file = prepared.path() / store::kSqliteStoreFileName;
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::size_t page = 4096;
  bytes.replace(bytes.size() / page / 2 * page, page, std::string(page, '\x5a'));
  std::size_t kept = 0;
  std::unique_ptr<BenchFolder> folder;
  for (auto _ : state) {
    state.PauseTiming();
    folder = std::make_unique<BenchFolder>();  // the last one goes, untimed
    fs::copy(prepared.path(), folder->path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    {
      std::ofstream out(folder->path() / store::kSqliteStoreFileName, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    state.ResumeTiming();
    store::SqliteStore s(folder->path());
    kept = s.Entries().size();
  }
  state.counters["entries_kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_OpenDamagedStore)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
