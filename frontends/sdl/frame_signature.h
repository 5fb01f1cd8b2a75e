#pragma once

#include <cstdint>
#include <vector>

#include "frontends/sdl/draw_list.h"
#include "frontends/sdl/renderer.h"

namespace sdl {

// What a frame would show, reduced to a hash of everything the renderer reads (the draw list's
// boxes, looks and layers, the texts, pictures and colours of its widgets, and what the input
// side adds), and whether the picture moves with real time by itself (board effects, the glow
// of pieces matching the one held, the ring of a selected piece). The window draws a frame
// again only when the hash changes or while the picture moves.
struct FrameSignature {
  std::uint64_t hash = 0;
  bool moving = false;
};

// The signature of drawing `items` with `overlay`.
FrameSignature SignatureOf(const std::vector<DrawItem>& items, const Overlay& overlay);

// The hash of everything that decides how one item looks (its part of the signature, with
// the input side's marks on it: focus ring, selection, caret); equal keys draw equal pixels.
std::uint64_t ItemKey(const DrawItem& item, const Overlay& overlay);
// Whether the item's picture moves with real time by itself (a pulsing glow or ring).
bool ItemPulses(const DrawItem& item, const Overlay& overlay);

}  // namespace sdl
