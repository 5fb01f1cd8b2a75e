/*
 * Creates the accelerated renderer first, then checks whether its GL driver really draws on the
 * CPU and, if so, replaces it with SDL's software renderer. A driver named through the hint skips
 * that check. The software renderer is also the fallback when the first creation fails.
 */
#include "frontends/sdl/renderer_choice.h"

#include <string>

#include <spdlog/spdlog.h>

namespace sdl {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
using GetStringFn = const unsigned char* (*)(unsigned);

std::string GlRendererName() {
  // The name is read from the current GL context; without one it stays empty, which matches no CPU
  // rasteriser.
  if (!SDL_GL_GetCurrentContext()) return {};
  const auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : std::string();
}

}  // namespace

bool RasterisesOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  // A prefix match, so "opengl" and "opengles2" both pass while "direct3d" stops here.
  if (std::string(info.name).rfind("opengl", 0) != 0) return false;
  const std::string name = GlRendererName();
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (name.find(cpu) != std::string::npos) return true;
  return false;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool chosen = asked && *asked;
  // The software renderer draws into the window's surface; SDL would otherwise present that
  // surface through GL too, which is the costly part without a GPU.
  if (chosen && std::string(asked) == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer && !chosen && RasterisesOnTheCpu(renderer)) {
    spdlog::info("window: GL draws on the CPU here ({}); using the software renderer instead",
                 GlRendererName());
    // SDL allows a window one renderer at a time, so the first must go before the second is
    // created.
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
  if (!renderer) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  return renderer;
}

}  // namespace sdl
