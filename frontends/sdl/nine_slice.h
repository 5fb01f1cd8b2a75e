#pragma once

#include <SDL.h>

namespace sdl {

// Draws `texture` as nine slices into `dst`: corners keep their size, edges stretch one way,
// the middle both ways. `inset` is the corner size in the sprite's own units and
// `pixelsPerUnit` the texture's pixels per unit.
void DrawNineSlices(SDL_Renderer* renderer, SDL_Texture* texture, float inset, float pixelsPerUnit,
                    const SDL_FRect& dst);

}  // namespace sdl
