#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>

#include "frontends/sdl/letterbox.h"
#include "platform/engine/math.h"

namespace sdl {

// The window, its renderer and what follows the window's size. Owns both.
class Window {
 public:
  Window(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

  // Letterbox in renderer pixels, and the factor from window to renderer pixels.
  void Measure(engine::Vec2 logical);
  // Measures again when the renderer's pixel size changed since the last Measure (a resize,
  // a move to a display of another pixel density); says whether it did.
  bool Remeasure(engine::Vec2 logical);
  // Window (event) coordinates to logical pixels and back.
  engine::Vec2 ToLogical(float windowX, float windowY) const;
  engine::Vec2 ToWindow(engine::Vec2 logical) const;

  // The frame just drawn (before it is presented) as a PNG; its size in `width`, `height`.
  bool SaveFrame(const std::filesystem::path& path, int* width, int* height, std::string* error) const;

  Letterbox box;
  float pixelRatio = 1;
  engine::Vec2 windowSize;
  // Frames drawn since the window opened.
  std::int64_t framesDrawn = 0;
  // Of those, the ones drawn whole, and the pixels drawn in all (the rest were kept).
  std::int64_t wholeFramesDrawn = 0;
  std::int64_t pixelsDrawn = 0;
  // What the last frame drew: whole, or these rectangles (renderer pixels).
  bool lastWhole = false;
  std::vector<SDL_Rect> lastRects;

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  int outputW_ = 0, outputH_ = 0;
};

}  // namespace sdl
