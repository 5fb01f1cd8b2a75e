#include "frontends/sdl/runtime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
#include <dlfcn.h>
#endif

namespace sdl {
namespace {

// Under the leak checker, the system libraries SDL loads on demand stay resident after
// SDL_Quit, so their own leaks are reported under their names (and suppressed) instead of
// under an unloaded, unknown module.
void KeepSystemLibrariesLoaded() {
#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
  for (const char* lib : {"libX11.so.6",
                          "libX11-xcb.so.1",
                          "libxcb.so.1",
                          "libXext.so.6",
                          "libXcursor.so.1",
                          "libXi.so.6",
                          "libXrandr.so.2",
                          "libXss.so.1",
                          "libXfixes.so.3",
                          "libXinerama.so.1",
                          "libxkbcommon.so.0",
                          "libGL.so.1",
                          "libGLX.so.0",
                          "libGLX_mesa.so.0",
                          "libEGL.so.1",
                          "libdbus-1.so.3",
                          "libpulse.so.0",
                          "libasound.so.2",
                          "libdrm.so.2",
                          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                          "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
                          "/usr/lib/dri/swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_NODELETE);
#endif
}

}  // namespace

std::unique_ptr<Runtime> Runtime::Start(bool video, std::string* error) {
  // Touches arrive as finger events; SDL's mouse copies of them would press twice.
  KeepSystemLibrariesLoaded();
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(video ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : SDL_INIT_EVENTS) != 0) {
    if (error) *error = SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  // Without a display SDL falls back to a driver that draws nowhere: the game would run in an
  // invisible window. Only a driver asked for by name may be one of those.
  if (video && !SDL_getenv("SDL_VIDEODRIVER")) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
      if (error)
        *error =
            "no X11 or Wayland display; SDL offers only its invisible \"" + std::string(driver) + "\" driver";
      SDL_Quit();
      return nullptr;
    }
  }
  if (TTF_Init() != 0) {
    if (error) *error = TTF_GetError();
    SDL_Quit();
    return nullptr;
  }
  IMG_Init(IMG_INIT_PNG);
  return std::unique_ptr<Runtime>(new Runtime(video));
}

std::filesystem::path ExecutableDir() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::filesystem::path dir(base);
  SDL_free(base);
  return dir;
}

Runtime::~Runtime() {
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
}

}  // namespace sdl
