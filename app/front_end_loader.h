#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "frontends/sdl/front_end.h"

namespace app {

// The window front end, loaded from its module (with SDL and its libraries) the first time a
// window, a screenshot or a label report needs it, so a headless start never maps them.
class FrontEndLoader {
 public:
  FrontEndLoader(std::filesystem::path executableDir, sdl::AssetDirs dirs);
  ~FrontEndLoader();
  FrontEndLoader(const FrontEndLoader&) = delete;
  FrontEndLoader& operator=(const FrontEndLoader&) = delete;

  // The front end; null with `error` set when its module cannot be found or loaded.
  sdl::FrontEnd* Get(std::string& error);
  // Loaded already (a new session then tells it to forget the last one).
  sdl::FrontEnd* loaded() const { return frontEnd_.get(); }

 private:
  std::filesystem::path executableDir_;
  sdl::AssetDirs dirs_;
  std::unique_ptr<sdl::FrontEnd> frontEnd_;
  std::string failed_;
};

}  // namespace app
