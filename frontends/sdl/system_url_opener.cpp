/*
 * Hands an address to SDL_OpenURL; a nonzero result is logged and reported as false.
 */
#include "frontends/sdl/system_url_opener.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace sdl {

bool SystemUrlOpener::Open(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    spdlog::error("cannot open {}: {}", url, SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace sdl
