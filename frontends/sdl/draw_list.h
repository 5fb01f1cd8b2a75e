#pragma once

#include <cstddef>
#include <vector>

#include "frontends/sdl/board_watch.h"

#include "platform/engine/math.h"
#include "platform/engine/scene.h"

namespace engine {
class ScrollView;
}

namespace sdl {

// A rectangle in logical pixels: top left corner and size, y down.
struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(engine::Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
  engine::Vec2 Center() const { return {x + w / 2, y + h / 2}; }
  // The part inside `other` (empty when they do not overlap).
  Box Intersect(const Box& other) const;
  bool Empty() const { return w <= 0 || h <= 0; }
};

// What one entry of the frame draws.
enum class ItemKind { Sprite, Image, Text, InputField, Dropdown };

// One thing to draw, with everything the renderer needs already resolved. Pointers are valid
// only until the next game step.
struct DrawItem {
  ItemKind kind = ItemKind::Image;
  const engine::GameObject* object = nullptr;
  const engine::Component* component = nullptr;
  // Where it is drawn now (motion applied).
  Box box;
  // Logical pixels per local unit of the object at rest (no motion), for font sizes.
  float unitScale = 1;
  // Scale added by animations and pressed looks, for text drawn at its resting size.
  float motionScale = 1;
  float alpha = 1;
  // Colour multiplier of pressed and disabled looks.
  engine::Color look{1, 1, 1, 1};
  // Part shown from the left, 0..1 (slider fills, fill amounts).
  float fill = 1;
  // The part is shown from the bottom instead (a vertical slider's fill).
  bool fillUp = false;
  // The nearest object at or above this one with a button, for presses.
  const engine::GameObject* button = nullptr;
  // A piece of the same kind as the one held or selected.
  bool highlight = false;
  // A held piece: drawn lifted by this many pixels, its shadow left on the board beneath.
  float lift = 0;
  int layer = 0, order = 0;
  // Inside a scroll view's content: drawn and touchable only within `clip`, the viewport.
  bool clipped = false;
  Box clip;
  // The scroll view it belongs to (its viewport or its content), for drags, wheel and keys.
  engine::ScrollView* scroll = nullptr;

  // What of it shows on the screen.
  Box VisibleBox() const { return clipped ? box.Intersect(clip) : box; }
  // Whether a press at `p` lands on it.
  bool Shows(engine::Vec2 p) const { return box.Contains(p) && (!clipped || clip.Contains(p)); }
};

// What the input side tells the drawing about: compared by address only, never read.
struct UiLook {
  const engine::GameObject* pressed = nullptr;
  const engine::GameObject* focused = nullptr;
  const engine::GameObject* selectedPiece = nullptr;
  // The board's running effects: a piece that just arrived pops in.
  const std::vector<Effect>* effects = nullptr;
};

// Position of a sorting layer: "Background" < "Default" < "Foreground" < "Drag" < "Interface"
// (pop-ups and messages, above every board effect); unknown names count as "Default".
int LayerIndex(const std::string& layer);
inline constexpr int kInterfaceLayer = 3;

// The live scene's visible parts in drawing order: by sorting layer, then order, then tree
// order. Sprites and overriding canvases set the key of their subtree, and a child never
// sorts below the thing it belongs to (a held cat's badge rises with it). A scroll view's
// content is clipped to its viewport: what lies wholly outside is left out.
std::vector<DrawItem> BuildDrawList(engine::Scene& scene, const UiLook& look);

// Whether the object is a piece resting in a slot: a sprite with a collider whose parent has
// a collider too (a cat on a bed).
bool IsPiece(const engine::GameObject& object);

}  // namespace sdl
