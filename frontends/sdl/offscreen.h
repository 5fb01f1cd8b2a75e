#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "frontends/sdl/painter.h"
#include "scene/game_session.h"

namespace sdl {

// Draws the game into memory with SDL's software renderer: screenshots without a display.
class Offscreen {
 public:
  // A target of `width` x `height` pixels; the logical screen is letterboxed into it.
  Offscreen(const AssetDirs& dirs, int width = 540, int height = 960);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  // Draws the scene's current state; the pixels are in surface() afterwards. `input` (may be
  // null) adds the looks of the input side, as the window's do (pressed, focused).
  void Render(engine::Scene& scene, PointerInput* input = nullptr);
  // Renders and reports every label drawn (see ReportLabels).
  nlohmann::json Labels(engine::Scene& scene);
  // Renders and writes a PNG; false with `error` set when the file cannot be written.
  bool Save(engine::Scene& scene, const std::filesystem::path& path, std::string* error);
  SDL_Surface* surface() const { return surface_; }
  Painter& painter() { return *painter_; }
  int width() const { return surface_ ? surface_->w : 0; }
  int height() const { return surface_ ? surface_->h : 0; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Painter> painter_;
};

// Writes a surface as a PNG file.
bool SavePng(SDL_Surface* surface, const std::filesystem::path& path, std::string* error);

}  // namespace sdl
