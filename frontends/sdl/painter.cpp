#include "frontends/sdl/painter.h"

#include "frontends/sdl/pointer_input.h"

namespace sdl {

Painter::Painter(SDL_Renderer* renderer, const AssetDirs& dirs)
    : fonts_(std::make_unique<FontSet>(FontSet::FindDir(dirs.fonts.string()))),
      renderer_(std::make_unique<Renderer>(renderer, dirs.sprites, *fonts_)) {}

void Painter::Prepare(engine::Scene& scene, PointerInput* input) {
  Overlay overlay;
  if (input) overlay.look = input->look();
  // Reduced motion: no merge bursts or arrival puffs.
  const bool effects = !scene.services().reducedMotion;
  overlay.look.effects = effects ? &board_.effects() : nullptr;
  items_ = BuildDrawList(scene, overlay.look);
  if (input) {
    input->Validate(items_);
    overlay.look = input->look();
    overlay.dropdown = input->dropdown();
    overlay.keyFocus = input->keyFocus();
  }
  board_.Observe(scene, scene.clock().realTime());
  overlay.board = effects ? &board_ : nullptr;
  overlay.now = scene.clock().realTime();
  overlay_ = std::move(overlay);
}

void Painter::Draw(const Letterbox& box) { renderer_->DrawFrame(items_, box, overlay_); }

void Painter::Paint(engine::Scene& scene, const Letterbox& box, PointerInput* input) {
  Prepare(scene, input);
  Draw(box);
}

}  // namespace sdl
