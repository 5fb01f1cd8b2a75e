// The game can be killed at any moment: mid-frame, mid-commit, mid-checkpoint. A helper process writes
// frames and reports each commit that completed; the test kills it and checks that the file holds
// exactly one whole frame, no older than the last one reported.
#include <gtest/gtest.h>

#if defined(__unix__) || defined(__APPLE__)

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/store/sqlite_store.h"
#include "tests/store/store_kill_frames.h"
#include "tests/store/store_test_support.h"

namespace store {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Entries = std::map<std::string, Value, std::less<>>;

struct HelperRun {
  std::int32_t lastCommitted = 0;  // last frame the helper reported as committed; 0 if none
  bool killed = false;             // it died of our SIGKILL, not of its own accord
};

// Starts the helper on `folder`, waits for its first committed frame, lets it run for `delay` more and
// kills it.
HelperRun RunHelperAndKill(const fs::path& folder, std::chrono::milliseconds delay, const char* writer) {
  HelperRun run;
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return run;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    // Few pages per checkpoint, so kills land inside checkpoints too.
    execl(PURRMERGE_STORE_KILL_HELPER, PURRMERGE_STORE_KILL_HELPER, folder.c_str(), "8", writer,
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    ADD_FAILURE() << "fork failed";
    return run;
  }

  std::string output;
  bool open = true;
  const auto readUntil = [&](Clock::time_point until, bool stopAtFirstLine) {
    while (open && Clock::now() < until && !(stopAtFirstLine && output.find('\n') != std::string::npos)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[0], buffer, sizeof buffer);
      if (n <= 0) open = false;
      if (n > 0) output.append(buffer, static_cast<std::size_t>(n));
    }
  };
  readUntil(Clock::now() + 20s, /*stopAtFirstLine=*/true);
  readUntil(Clock::now() + delay, /*stopAtFirstLine=*/false);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  // What it wrote before dying is still in the pipe.
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);

  // Only whole lines count: the kill may cut the last one.
  std::size_t start = 0;
  for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
    run.lastCommitted = std::stoi(output.substr(start, end - start));
  }
  return run;
}

// Expects `entries` to be exactly frame F of the helper, whole, and answers F (-1 if there is none).
std::int32_t WholeFrame(const Entries& entries) {
  using namespace killtest;
  const auto it = entries.find(kFrameKey);
  if (it == entries.end() || !std::holds_alternative<std::int32_t>(it->second)) {
    ADD_FAILURE() << "no frame number stored";
    return -1;
  }
  const std::int32_t frame = std::get<std::int32_t>(it->second);
  Entries expected;
  for (int i = 0; i < kCounters; ++i) expected.emplace(CounterKey(i), frame);
  for (int i = 0; i < kPads; ++i) expected.emplace(PadKey(i), Pad(frame));
  expected.emplace(kFrameKey, frame);
  if (frame % 2 != 0) expected.emplace(kOddKey, frame);
  EXPECT_TRUE(entries == expected) << "the file mixes frames: not every key holds frame " << frame;
  return frame;
}

Entries ReadRaw(testing::RawDb& raw) {
  Entries entries;
  for (const auto& row : raw.Rows("SELECT key, type, value FROM entries")) {
    if (row[1] == "int") {
      entries.emplace(row[0], static_cast<std::int32_t>(std::stol(row[2])));
    } else {
      entries.emplace(row[0], row[2]);
    }
  }
  return entries;
}

// Both writers: the writer thread, and the frame thread committing as it goes (the browser's).
class SqliteStoreKill : public ::testing::TestWithParam<const char*> {};

TEST_P(SqliteStoreKill, KilledMidFrameKeepsEveryCompletedFrameAndNoPartOfAnother) {
  testing::TempFolder folder;
  const fs::path file = folder / kSqliteStoreFileName;
  std::int32_t stored = 0;
  for (const auto delay : {0ms, 10ms, 35ms, 80ms, 150ms, 300ms}) {
    SCOPED_TRACE("killed " + std::to_string(delay.count()) + " ms after its first commit");
    const HelperRun run = RunHelperAndKill(folder.path(), delay, GetParam());
    ASSERT_TRUE(run.killed) << "the helper ended on its own";
    ASSERT_GT(run.lastCommitted, stored) << "the helper committed nothing";
    {
      // Look at the file as the crash left it: keep the log, do not checkpoint it.
      testing::RawDb raw(file, /*keepLog=*/true);
      EXPECT_EQ(raw.Rows("PRAGMA integrity_check"), (std::vector<std::vector<std::string>>{{"ok"}}));
      const std::int32_t frame = WholeFrame(ReadRaw(raw));
      EXPECT_GE(frame, run.lastCommitted) << "a frame reported as committed is missing";
      stored = frame;
    }
    SqliteStore s(folder.path());
    EXPECT_TRUE(s.SetAsidePath().empty()) << "the killed store was taken for damaged";
    EXPECT_EQ(WholeFrame(s.Entries()), stored);
  }
}

INSTANTIATE_TEST_SUITE_P(Writers, SqliteStoreKill, ::testing::Values("thread", "frame"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
}  // namespace store

#endif
