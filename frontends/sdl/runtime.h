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

// Shows `message` in a message box of the window system and waits until the player closes it.
// Needs a Runtime with video; false when the box cannot be shown.
bool ShowMessageBox(const std::string& title, const std::string& message);

// The folder of the running executable as the system knows it (also when it was started
// through PATH); empty when the system cannot tell.
std::filesystem::path ExecutableDir();

}  // namespace sdl
