#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace sdl {

// SDL with its image and font libraries, started once per process and stopped at the end.
class Runtime {
 public:
  // With `video` the display is opened too; null with `error` set when that fails (no
  // display, no driver).
  static std::unique_ptr<Runtime> Start(bool video, std::string* error);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  bool video() const { return video_; }

 private:
  explicit Runtime(bool video) : video_(video) {}
  bool video_;
};

// The folder of the running executable as the system knows it (also when it was started
// through PATH); empty when the system cannot tell.
std::filesystem::path ExecutableDir();

}  // namespace sdl
