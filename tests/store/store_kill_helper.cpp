// Child process of the kill test: writes frames into the store in argv[1] until it is killed, and
// prints the number of every frame whose commit has completed, one per line.
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/sqlite_store.h"
#include "tests/store/store_kill_frames.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <folder> <checkpoint pages> thread|frame\n", argv[0]);
    return 2;
  }
  // Standard output carries the committed frames only: the store's log lines go to standard error.
  spdlog::set_default_logger(
      std::make_shared<spdlog::logger>("store", std::make_shared<spdlog::sinks::stderr_sink_mt>()));
  store::SqliteStoreOptions options;
  options.checkpointPages = std::atoi(argv[2]);
  options.writerThread = std::string(argv[3]) != "frame";
  store::SqliteStore s(argv[1], options);
  if (!s.IsPersistent() || !s.SetAsidePath().empty()) {
    std::fprintf(stderr, "the store did not open cleanly\n");
    return 3;
  }
  // Every frame changes "frame", so frame `first + n - 1` is batch n.
  const std::int32_t first = s.GetInt(store::killtest::kFrameKey) + 1;
  std::uint64_t reported = 0;
  const auto report = [&] {
    const std::uint64_t committed = s.Stats().committed;
    if (committed == reported) return;
    while (reported < committed) {
      ++reported;
      std::printf("%d\n", first + static_cast<std::int32_t>(reported) - 1);
    }
    std::fflush(stdout);
  };
  for (std::int32_t frame = first;; ++frame) {
    store::killtest::WriteFrame(s, frame);
    s.EndFrame();
    report();
    // Like a real frame loop, do not run arbitrarily far ahead of the disk.
    while (s.Stats().handedOver - s.Stats().committed > 4) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
      report();
    }
  }
}
