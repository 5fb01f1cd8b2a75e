#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include <SDL.h>

#include "frontends/sdl/asset_dirs.h"
#include "frontends/sdl/board_watch.h"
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

  // Draws the scene into the renderer's target; `input` (may be null) supplies the looks of
  // pressed, focused and selected things and learns what is drawn now.
  void Paint(engine::Scene& scene, const Letterbox& box, PointerInput* input);
  // The first half of Paint: the draw list and what the input side and the board effects add,
  // without drawing (the window draws only frames that changed).
  void Prepare(engine::Scene& scene, PointerInput* input);
  // The second half: draws what the last Prepare built.
  void Draw(const Letterbox& box);
  // The draw list of the last Prepare, for hit tests until the next game step.
  const std::vector<DrawItem>& items() const { return items_; }
  // What the last Prepare added to the draw list.
  const Overlay& overlay() const { return overlay_; }
  const BoardWatch& board() const { return board_; }
  FontSet& fonts() { return *fonts_; }
  Renderer& renderer() { return *renderer_; }
  void Resized() { renderer_->Resized(); }

 private:
  std::unique_ptr<FontSet> fonts_;
  std::unique_ptr<Renderer> renderer_;
  BoardWatch board_;
  std::vector<DrawItem> items_;
  Overlay overlay_;
};

}  // namespace sdl
