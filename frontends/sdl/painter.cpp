/*
 * Turns a scene into a draw list with its overlay and has them drawn, whole or only where they
 * changed. Prepare must come first: it fills items_ and overlay_, which Draw and DrawChanged then
 * use. DrawChanged asks damage_ what changed and draws that into the target itself or into kept_,
 * which it copies to the target.
 */
#include "frontends/sdl/painter.h"

#include "frontends/sdl/pointer_input.h"

namespace sdl {

Painter::Painter(SDL_Renderer* renderer, const AssetDirs& dirs)
    : fonts_(std::make_unique<FontSet>(FontSet::FindDir(dirs.fonts.string()))),
      renderer_(std::make_unique<Renderer>(renderer, dirs.sprites, *fonts_)),
      target_(renderer) {}

// A texture belongs to its SDL renderer, so that renderer must outlive the Painter.
Painter::~Painter() {
  if (kept_) SDL_DestroyTexture(kept_);
}

void Painter::Resized() {
  renderer_->Resized();
  damage_.Invalidate();
}

Damage Painter::DrawChanged(const Letterbox& box) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(target_, &w, &h);
  if (inPlace_) {
    // DrawAreas looks up reaches_ by an item's position in items_, so the two must stay in step
    // until it has run.
    Damage damage = damage_.Next(items_, overlay_, box, *renderer_, w, h, reaches_);
    if (damage.full) {
      renderer_->DrawFrame(items_, box, overlay_);
    } else if (!damage.rects.empty()) {
      renderer_->DrawAreas(items_, reaches_, box, overlay_, damage.rects);
    }
    return damage;
  }
  if (!kept_ || w != keptW_ || h != keptH_) {
    if (kept_) SDL_DestroyTexture(kept_);
    kept_ = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    keptW_ = w;
    keptH_ = h;
    // A new texture has no defined content, so the first frame in it must be drawn whole.
    damage_.Invalidate();
  }
  Damage damage = damage_.Next(items_, overlay_, box, *renderer_, w, h, reaches_);
  if (!kept_ || SDL_SetRenderTarget(target_, kept_) != 0) {
    // No picture to keep (a renderer without target textures): every frame is drawn whole.
    damage_.Invalidate();
    renderer_->DrawFrame(items_, box, overlay_);
    // Widened before multiplying, so the area of a large target cannot overflow an int.
    return {true, {}, static_cast<std::int64_t>(w) * h};
  }
  if (damage.full) {
    renderer_->DrawFrame(items_, box, overlay_);
  } else if (!damage.rects.empty()) {
    renderer_->DrawAreas(items_, reaches_, box, overlay_, damage.rects);
  }
  SDL_SetRenderTarget(target_, nullptr);
  SDL_RenderSetClipRect(target_, nullptr);
  // Without blending the picture replaces the target's pixels. It is copied even when nothing
  // changed, as a target may lose its content once presented.
  SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(target_, kept_, nullptr, nullptr);
  return damage;
}

void Painter::Prepare(engine::Scene& scene, PointerInput* input) {
  Overlay overlay;
  if (input) overlay.look = input->look();
  // Reduced motion: no merge bursts or arrival puffs.
  const bool effects = !scene.services().reducedMotion;
  overlay.look.effects = effects ? &board_.effects() : nullptr;
  items_ = BuildDrawList(scene, overlay.look);
  if (input) {
    // Validate needs the new list to forget objects no longer drawn; the look is then read again
    // so the overlay does not point at them.
    input->Validate(items_);
    overlay.look = input->look();
    overlay.dropdown = input->dropdown();
    overlay.keyFocus = input->keyFocus();
  }
  // Observed under reduced motion too, so board_ keeps up with the scene while its effects are
  // withheld.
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
