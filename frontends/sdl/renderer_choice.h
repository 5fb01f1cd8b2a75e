#pragma once

#include <SDL.h>

namespace sdl {

// The window's renderer: the accelerated one with vsync when a GPU draws it, else SDL's own
// software renderer presenting straight to the window. A GL driver that rasterises on the CPU
// (Mesa's llvmpipe, softpipe, swrast) costs many times what the software renderer does for
// these flat 2D frames, so it is passed over unless SDL_RENDER_DRIVER asks for a driver by
// name. Null (with SDL's error) when the window cannot be drawn into at all.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window);

// Whether the GL driver behind `renderer` draws on the CPU; false for renderers that are not
// GL and when the driver's name cannot be read.
bool RasterisesOnTheCpu(SDL_Renderer* renderer);

}  // namespace sdl
