/*
 * Puts the window, screenshots, label reports and notices behind one object that starts SDL on
 * demand. Off-screen work goes through Ready, which accepts a runtime with or without video, while
 * StartVideo insists on one with video and replaces the other kind. The Offscreen depends on the
 * runtime, so it is dropped first whenever the runtime goes.
 */
#include "frontends/sdl/front_end.h"

#include "frontends/sdl/notice_window.h"
#include "frontends/sdl/offscreen.h"
#include "frontends/sdl/runtime.h"
#include "frontends/sdl/window_app.h"

namespace sdl {
namespace {

class SdlFrontEnd final : public FrontEnd {
 public:
  explicit SdlFrontEnd(AssetDirs dirs) : dirs_(std::move(dirs)) {}
  ~SdlFrontEnd() override {
    offscreen_.reset();
    runtime_.reset();
  }

  bool StartVideo(std::string& error) override {
    if (runtime_ && runtime_->video()) return true;
    offscreen_.reset();
    runtime_.reset();
    runtime_ = Runtime::Start(true, &error);
    // After a failed start runtime_ is null, so a later call tries again from scratch.
    return runtime_ != nullptr;
  }
  int RunWindow(scene::GameSession& session, const WindowDef& def) override {
    // The sdl:: prefix picks the free function; without it the member would call itself.
    return sdl::RunWindow(session, def);
  }
  bool Screenshot(engine::Scene& scene, const std::string& path, int& width, int& height,
                  std::string& error) override {
    if (!Ready(error)) return false;
    if (!offscreen_->Save(scene, path, &error)) return false;
    // The size is written only after a successful save; on failure the caller's values stay
    // untouched.
    width = offscreen_->width();
    height = offscreen_->height();
    return true;
  }
  bool Labels(engine::Scene& scene, nlohmann::json& labels, std::string& error) override {
    if (!Ready(error)) return false;
    if (!offscreen_->ok()) {
      error = "no software renderer to lay the labels out";
      return false;
    }
    labels = offscreen_->Labels(scene);
    return true;
  }
  // SDL keeps running; the next Ready call builds a new Offscreen.
  void NewSession() override { offscreen_.reset(); }
  bool ShowNotice(const std::string& title, const std::string& message) override {
    std::string error;
    return StartVideo(error) && sdl::ShowNotice(title, message);
  }

 private:
  // SDL starts without video on first use.
  bool Ready(std::string& error) {
    if (!runtime_) runtime_ = Runtime::Start(false, &error);
    if (!runtime_) return false;
    if (!offscreen_) offscreen_ = std::make_unique<Offscreen>(dirs_);
    return true;
  }

  AssetDirs dirs_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<Offscreen> offscreen_;
};

}  // namespace

std::unique_ptr<FrontEnd> MakeSdlFrontEnd(const AssetDirs& dirs) {
  return std::make_unique<SdlFrontEnd>(dirs);
}

}  // namespace sdl

// The module's entry point, found by name when the program loads the front end.
extern "C" __attribute__((visibility("default"))) sdl::FrontEnd* purrmerge_make_front_end(
    const sdl::AssetDirs* dirs) {
  // The front end holds its own AssetDirs copy, and release() hands the object to the caller.
  return sdl::MakeSdlFrontEnd(*dirs).release();
}
