// A real full disk: the test runs itself again inside a user and mount namespace of its own, on a
// 4 MiB tmpfs, which needs no privileges where the kernel allows unprivileged user namespaces.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#if defined(__linux__)
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/store/sqlite_store.h"
#include "tests/store/store_test_support.h"

namespace store {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;

// Set only for the inner run, where its value is the folder the tiny tmpfs is mounted on.
constexpr char kInsideVariable[] = "PURRMERGE_TEST_TINY_DISK";
// Exit status of a child that could not set up the tmpfs or start the inner run. GoogleTest ends
// with 0 or 1, so the outer run can tell this from a failed test and skip.
constexpr int kNoTinyDisk = 77;

// Fills the file system of `file` to the last byte.
void FillDisk(const fs::path& file) {
  std::FILE* out = std::fopen(file.string().c_str(), "wb");
  ASSERT_NE(out, nullptr);
  // Unbuffered, so a short count from fwrite means the disk refused the bytes; with a buffer,
  // fwrite could report success for bytes that never fit.
  std::setvbuf(out, nullptr, _IONBF, 0);
  const std::string chunk(64 * 1024, 'f');
  // Each size is written until it fails, then halved: 65536, 32768, down to 1, after which 1 / 2 =
  // 0 ends the loop. Large chunks make it quick, the last ones close the remaining gap.
  for (std::size_t size = chunk.size(); size > 0; size /= 2) {
    while (std::fwrite(chunk.data(), 1, size, out) == size) {
    }
    std::clearerr(out);
  }
  std::fclose(out);
}

std::string Key(int i) { return "board." + std::to_string(i); }
std::string Payload(int i) { return std::string(1000, static_cast<char>('a' + i % 26)); }

// The scenario, on the tiny file system mounted at `root`.
void PlayOnAFullDisk(const fs::path& root) {
  LogCapture logs;
  const fs::path data = root / "data";
  const fs::path filler = root / "filler";
  {
    SqliteStore s(data);
    s.SetString("coins", "1000");
    ASSERT_TRUE(s.Flush().durable);

    FillDisk(filler);
    // 300 values of 1000 bytes are 300,000 bytes of new data, for which the filler leaves no room.
    for (int i = 0; i < 300; ++i) s.SetString(Key(i), Payload(i));
    s.EndFrame();
    const FlushResult full = s.Flush();
    EXPECT_FALSE(full.durable);
    EXPECT_TRUE(full.error.starts_with("the disk is full (")) << full.error;
    EXPECT_EQ(s.TakeSaveProblem(), "the disk is full");
    EXPECT_EQ(s.TakeSaveProblem(), "") << "told once";
    EXPECT_TRUE(logs.Has(spdlog::level::err, {"could not save"}));
    // The game plays on from memory.
    EXPECT_EQ(s.GetString(Key(299)), Payload(299));
    s.SetString("coins", "2000");
    EXPECT_FALSE(s.Flush().durable);

    fs::remove(filler);
    // Nothing was set since the failed flush, so this one has to write what the earlier ones could
    // not. The reopened store below proves it from the file.
    const FlushResult saved = s.Flush();
    EXPECT_TRUE(saved.durable) << saved.error;
    EXPECT_EQ(s.TakeSaveProblem(), "") << "the same problem is not told again";
  }
  {
    SqliteStore s(data);
    EXPECT_EQ(s.GetString("coins"), "2000");
    EXPECT_EQ(s.GetString(Key(299)), Payload(299));
  }

  // Starting on a full disk: the saved game is read and played; a new one lives in memory.
  FillDisk(filler);
  {
    SqliteStore s(data);
    EXPECT_EQ(s.GetString("coins"), "2000");
    s.SetString("coins", "3000");
    EXPECT_FALSE(s.Flush().durable);
    EXPECT_EQ(s.TakeSaveProblem(), "the disk is full");
  }
  // No saved game lies in this folder and there is no room to create one, unlike the store above,
  // which had a file to read.
  SqliteStore fresh(root / "another");
  EXPECT_FALSE(fresh.IsPersistent());
  EXPECT_EQ(fresh.TakeSaveProblem(), "the disk is full");
  fresh.SetString("coins", "5");
  EXPECT_EQ(fresh.GetString("coins"), "5");
}

#if defined(__linux__)
bool WriteFile(const char* path, const std::string& text) {
  const int fd = open(path, O_WRONLY);
  if (fd < 0) return false;
  // The text goes out in a single write because the kernel accepts just one write to a uid_map or
  // gid_map; a short write counts as failure.
  const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return ok;
}
#endif

TEST(SqliteStoreFullDisk, PlaysOnTellsOnceAndSavesWhenSpaceReturns) {
  // The inner run takes this branch and returns, so it does not fork again.
  if (const char* inside = std::getenv(kInsideVariable)) {
    PlayOnAFullDisk(inside);
    return;
  }
#if defined(__linux__)
  testing::TempFolder mountPoint;
  const std::string root = mountPoint.path().string();
  const std::string variable = std::string(kInsideVariable) + "=" + root;
  // The format is inside id, outside id, count: user 1000 gives "0 1000 1", root inside the
  // namespace. The ids are read before unshare, since an unmapped process no longer sees its own.
  const std::string uidMap = "0 " + std::to_string(getuid()) + " 1";
  const std::string gidMap = "0 " + std::to_string(getgid()) + " 1";
  // Must match this test's suite and name, or the inner run would not select it.
  const std::string filter = "--gtest_filter=SqliteStoreFullDisk.PlaysOnTellsOnceAndSavesWhenSpaceReturns";
  std::vector<char*> argv = {const_cast<char*>("store_tests"), const_cast<char*>(filter.c_str()), nullptr};
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(const_cast<char*>(variable.c_str()));
  env.push_back(nullptr);

  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only system calls between fork and exec.
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(kNoTinyDisk);
    // An unprivileged process may write gid_map only after setgroups is denied. The result is not
    // checked here; a refusal shows up when gid_map is written.
    WriteFile("/proc/self/setgroups", "deny");
    if (!WriteFile("/proc/self/uid_map", uidMap) || !WriteFile("/proc/self/gid_map", gidMap))
      _exit(kNoTinyDisk);
    // Private propagation keeps the tmpfs mounted next inside this namespace.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(kNoTinyDisk);
    if (mount("tmpfs", root.c_str(), "tmpfs", 0, "size=4m") != 0) _exit(kNoTinyDisk);
    execve("/proc/self/exe", argv.data(), env.data());
    _exit(kNoTinyDisk);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the inner run died";
  if (WEXITSTATUS(status) == kNoTinyDisk)
    GTEST_SKIP() << "this kernel gives no user namespace for a tiny tmpfs";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the run on the tiny file system failed (its output is above)";
#else
  GTEST_SKIP() << "a tiny file system is made with Linux namespaces";
#endif
}

}  // namespace
}  // namespace store
