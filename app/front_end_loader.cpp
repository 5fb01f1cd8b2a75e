/*
 * Finds the window module, opens it with dlopen and keeps the one front end its entry function
 * makes. Get answers first from what an earlier call left behind, either the front end or the text
 * of a failure, and searches the disk only when it has neither. The loader owns the front end, so
 * the pointers it hands out are good until it is destroyed.
 */
#include "app/front_end_loader.h"

#include <dlfcn.h>

#include <spdlog/spdlog.h>

#ifndef PURRMERGE_INSTALLED_MODULES
#define PURRMERGE_INSTALLED_MODULES "../lib/purrmerge"
#endif

namespace app {
namespace {

constexpr char kModuleName[] = "purrmerge_window.so";

}  // namespace

FrontEndLoader::FrontEndLoader(std::filesystem::path executableDir, sdl::AssetDirs dirs)
    : executableDir_(std::move(executableDir)), dirs_(std::move(dirs)) {}

// The module stays mapped to the end: SDL leaves threads and handlers of its own behind.
FrontEndLoader::~FrontEndLoader() { frontEnd_.reset(); }

sdl::FrontEnd* FrontEndLoader::Get(std::string& error) {
  if (frontEnd_) return frontEnd_.get();
  // A failure is final for this loader: later calls repeat its text and do not search again.
  if (!failed_.empty()) {
    error = failed_;
    return nullptr;
  }
  // Beside the program in a build tree, where the installation puts it otherwise.
  std::string tried;
  for (const std::filesystem::path& dir : {executableDir_, executableDir_ / PURRMERGE_INSTALLED_MODULES}) {
    const std::filesystem::path file = (dir / kModuleName).lexically_normal();
    std::error_code ec;
    // Only a missing file moves the search on; one that is there but will not load ends it, so its
    // own error is reported.
    if (!std::filesystem::is_regular_file(file, ec)) {
      tried += (tried.empty() ? "" : ", ") + file.string();
      continue;
    }
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      failed_ = std::string("cannot load the window front end: ") + dlerror();
      break;
    }
    using Make = sdl::FrontEnd* (*)(const sdl::AssetDirs*);
    auto make = reinterpret_cast<Make>(dlsym(module, sdl::kFrontEndEntry));
    if (!make) {
      failed_ = file.string() + " is not the window front end: " + dlerror();
      break;
    }
    // The module receives the address of a member, which stays valid as long as the loader does.
    frontEnd_.reset(make(&dirs_));
    spdlog::info("window front end from {}", file.string());
    return frontEnd_.get();
  }
  if (failed_.empty())
    failed_ = std::string("the window front end ") + kModuleName + " is missing (looked at " + tried + ")";
  error = failed_;
  return nullptr;
}

}  // namespace app
