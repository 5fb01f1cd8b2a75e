#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace fstest {

// Gives this process user and mount namespaces of its own, in which it may mount small file
// systems that nobody else sees and that vanish with it. Only a process with a single thread
// can do so: call it first thing in main(). False, with the reason, where the system does not
// allow unprivileged namespaces.
bool EnterPrivateMounts(std::string& why);
// Whether EnterPrivateMounts succeeded; the reason it did not, otherwise.
bool PrivateMountsAvailable();
const std::string& PrivateMountsProblem();

// Mounts an empty memory file system of `bytes` on `dir` (created first), read-only if asked.
bool MountTmpfs(const std::filesystem::path& dir, std::size_t bytes, bool readOnly, std::string& why);
// Unmounts what MountTmpfs put on `dir`.
void Unmount(const std::filesystem::path& dir);

}  // namespace fstest
