/*
 * Puts the process in user and mount namespaces of its own, so that tests can mount tmpfs
 * directories. EnterPrivateMounts comes first and records its outcome in available and problem,
 * which the two query functions return. It and MountTmpfs report a failed system call as false,
 * with the reason in why.
 */
#include "tests/config/private_mounts.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace fstest {
namespace {

bool available = false;
std::string problem = "EnterPrivateMounts was not called";

bool WriteProc(const char* file, const std::string& text, std::string& why) {
  std::ofstream out(file);
  out << text;
  // Closing flushes the buffer, so a write the kernel refuses shows in the stream state tested
  // next.
  out.close();
  if (out) return true;
  why = std::string("cannot write ") + file;
  return false;
}

}  // namespace

bool EnterPrivateMounts(std::string& why) {
  // Read before unshare, because until the maps are written the new namespace shows the overflow
  // ids. User 1000 gives the map line "0 1000 1".
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  // setgroups has to be denied before the kernel accepts gid_map from an unprivileged process.
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
    why = std::string("unshare: ") + std::strerror(errno);
  } else if (WriteProc("/proc/self/setgroups", "deny", why) &&
             WriteProc("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1", why) &&
             WriteProc("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1", why)) {
    // Nothing mounted here may reach the namespace we came from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0) {
      available = true;
      problem.clear();
      return true;
    }
    why = std::string("mount --make-rprivate /: ") + std::strerror(errno);
  }
  problem = "no private mounts on this machine (" + why + ")";
  return false;
}

bool PrivateMountsAvailable() { return available; }

const std::string& PrivateMountsProblem() { return problem; }

bool MountTmpfs(const std::filesystem::path& dir, std::size_t bytes, bool readOnly, std::string& why) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  if (::mount("tmpfs", dir.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, options.c_str()) == 0) return true;
  why = "mount tmpfs on " + dir.string() + ": " + std::strerror(errno);
  return false;
}

// MNT_DETACH takes the mount away at once even if files on it are still open.
void Unmount(const std::filesystem::path& dir) { ::umount2(dir.c_str(), MNT_DETACH); }

}  // namespace fstest
