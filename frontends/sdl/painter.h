#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include <SDL.h>

#include "frontends/sdl/asset_dirs.h"
#include "frontends/sdl/board_watch.h"
#include "frontends/sdl/damage_tracker.h"
#include "frontends/sdl/draw_list.h"
#include "frontends/sdl/font_set.h"
#include "frontends/sdl/letterbox.h"
#include "frontends/sdl/renderer.h"

namespace sdl {

class PointerInput;

// One frame from scene to pixels: the draw list, the board effects and the drawing. Shared
// by the window and the off-screen screenshots.
class Painter {
 public:
  Painter(SDL_Renderer* renderer, const AssetDirs& dirs);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Draws the scene into the renderer's target; `input` (may be null) supplies the looks of
  // pressed, focused and selected things and learns what is drawn now.
  void Paint(engine::Scene& scene, const Letterbox& box, PointerInput* input);
  // The first half of Paint: the draw list and what the input side and the board effects add,
  // without drawing (the window draws only frames that changed).
  void Prepare(engine::Scene& scene, PointerInput* input);
  // The second half: draws what the last Prepare built.
  void Draw(const Letterbox& box);
  // The second half as the window does it: the frame is kept in a picture of the target's
  // size, only what changed since the last call is drawn into it (see DamageTracker), and the
  // picture is copied to the target. Says what was drawn.
  Damage DrawChanged(const Letterbox& box);
  // The kept picture can no longer be trusted: the next DrawChanged draws it whole.
  void Invalidate() { damage_.Invalidate(); }
  // The target itself keeps its pixels from frame to frame (SDL's software renderer drawing
  // into the window's own surface): DrawChanged draws there, with no picture of its own.
  void DrawInPlace(bool inPlace) {
    inPlace_ = inPlace;
    damage_.Invalidate();
  }
  // The draw list of the last Prepare, for hit tests until the next game step.
  const std::vector<DrawItem>& items() const { return items_; }
  // What the last Prepare added to the draw list.
  const Overlay& overlay() const { return overlay_; }
  const BoardWatch& board() const { return board_; }
  FontSet& fonts() { return *fonts_; }
  Renderer& renderer() { return *renderer_; }
  void Resized();

 private:
  std::unique_ptr<FontSet> fonts_;
  std::unique_ptr<Renderer> renderer_;
  BoardWatch board_;
  std::vector<DrawItem> items_;
  Overlay overlay_;
  SDL_Renderer* target_;
  // The kept picture of the last frame, and how it changes.
  SDL_Texture* kept_ = nullptr;
  int keptW_ = 0, keptH_ = 0;
  bool inPlace_ = false;
  DamageTracker damage_;
  std::vector<SDL_Rect> reaches_;
};

}  // namespace sdl
