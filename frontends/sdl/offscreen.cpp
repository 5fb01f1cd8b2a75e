/*
 * Draws scenes into a memory surface with SDL's software renderer, for saving as PNG or reporting
 * labels without a window. Surface, renderer and painter are each made only if the one before
 * succeeded. Labels and Save both render the scene first, so they describe its present state.
 */
#include "frontends/sdl/offscreen.h"

#include <SDL_image.h>

#include "frontends/sdl/label_report.h"

namespace sdl {

Offscreen::Offscreen(const AssetDirs& dirs, int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_) {
    // Set before the painter exists because SDL reads this hint when a texture is created.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    painter_ = std::make_unique<Painter>(renderer_, dirs);
  }
}

Offscreen::~Offscreen() {
  // The painter was given the renderer, and the renderer draws into the surface, so they go in
  // reverse order of creation.
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Offscreen::Render(engine::Scene& scene, PointerInput* input) {
  if (!ok()) return;
  const Letterbox box = Letterbox::Fit(surface_->w, surface_->h, scene.camera().screenSize);
  painter_->Paint(scene, box, input);
  // Flushes queued drawing commands, so the surface holds the finished picture when Save reads it.
  SDL_RenderPresent(renderer_);
}

nlohmann::json Offscreen::Labels(engine::Scene& scene) {
  if (!ok()) return nlohmann::json::array();
  // The painter's items come from its last Paint, so this must precede the report.
  Render(scene);
  return ReportLabels(painter_->items(), painter_->fonts());
}

bool Offscreen::Save(engine::Scene& scene, const std::filesystem::path& path, std::string* error) {
  if (!ok()) {
    if (error) *error = std::string("no software renderer: ") + SDL_GetError();
    return false;
  }
  Render(scene);
  return SavePng(surface_, path, error);
}

bool SavePng(SDL_Surface* surface, const std::filesystem::path& path, std::string* error) {
  if (IMG_SavePNG(surface, path.string().c_str()) != 0) {
    if (error) *error = "cannot write " + path.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace sdl
