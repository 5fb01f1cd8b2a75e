/*
 * Keeps the mapping between three coordinate spaces: window units used by events, renderer pixels,
 * and the game's logical pixels. Measure must run before any conversion, and again whenever the
 * renderer's size changes.
 */
#include "frontends/sdl/window.h"

#include "frontends/sdl/offscreen.h"

namespace sdl {

Window::~Window() {
  // The renderer goes before the window it draws into. Either may be null when its creation
  // failed.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void Window::Measure(engine::Vec2 logical) {
  int ow = 0, oh = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  SDL_GetWindowSize(window_, &ww, &wh);
  box = Letterbox::Fit(ow, oh, logical);
  outputW_ = ow;
  outputH_ = oh;
  // A window 800 wide with 1600 pixels of output gives 2. The width's ratio serves both axes, and
  // a zero width falls back to 1.
  pixelRatio = ww > 0 ? static_cast<float>(ow) / ww : 1;
  windowSize = {static_cast<float>(ww), static_cast<float>(wh)};
}

bool Window::Remeasure(engine::Vec2 logical) {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  if (ow == outputW_ && oh == outputH_) return false;
  Measure(logical);
  return true;
}

engine::Vec2 Window::ToLogical(float windowX, float windowY) const {
  return box.WindowToLogical({windowX * pixelRatio, windowY * pixelRatio});
}

engine::Vec2 Window::ToWindow(engine::Vec2 logical) const {
  const engine::Vec2 p = box.LogicalToWindow(logical);
  return {p.x / pixelRatio, p.y / pixelRatio};
}

// Returns false with the reason in `error`; `width` and `height` are written only on success.
bool Window::SaveFrame(const std::filesystem::path& path, int* width, int* height, std::string* error) const {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
  bool saved = false;
  if (shot &&
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0) {
    saved = SavePng(shot, path, error);
  } else if (error) {
    *error = SDL_GetError();
  }
  if (shot) SDL_FreeSurface(shot);
  if (saved) {
    if (width) *width = ow;
    if (height) *height = oh;
  }
  return saved;
}

}  // namespace sdl
