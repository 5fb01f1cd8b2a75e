/*
 * Shows a message window that runs its own event loop. ShowNotice first renders the message and
 * the button label to surfaces, because the message's height decides the window's. It then makes
 * the window and renderer, uploads the surfaces as textures and redraws until Closes accepts an
 * event. The call blocks its caller and takes events from SDL's shared queue meanwhile. Picture
 * owns the surfaces, so the early returns free them too.
 */
#include "frontends/sdl/notice_window.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "frontends/sdl/font_set.h"

namespace sdl {
namespace {

constexpr int kWidth = 480, kMargin = 24, kFontPx = 20, kButtonW = 120, kButtonH = 44;
constexpr SDL_Color kText{60, 44, 30, 255};

// A surface drawn into a texture once; both freed with it.
struct Picture {
  SDL_Surface* surface = nullptr;
  SDL_Texture* texture = nullptr;
  SDL_Rect rect{};
  ~Picture() {
    if (texture) SDL_DestroyTexture(texture);
    if (surface) SDL_FreeSurface(surface);
  }
  // With no surface the texture stays null, which the drawing loop checks, so text that failed to
  // render is left out and the window still opens.
  void Upload(SDL_Renderer* renderer, int x, int y) {
    if (!surface) return;
    texture = SDL_CreateTextureFromSurface(renderer, surface);
    rect = {x, y, surface->w, surface->h};
  }
};

// A click counts on release of the left button inside `button`. Event and drawing coordinates
// agree because the renderer is given no scale or logical size.
bool Closes(const SDL_Event& e, const SDL_Rect& button) {
  if (e.type == SDL_QUIT) return true;
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) return true;
  if (e.type == SDL_KEYDOWN) {
    const SDL_Keycode k = e.key.keysym.sym;
    return k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_ESCAPE || k == SDLK_SPACE;
  }
  if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
    const SDL_Point at{e.button.x, e.button.y};
    return SDL_PointInRect(&at, &button);
  }
  return false;
}

}  // namespace

bool ShowNotice(const std::string& title, const std::string& message) {
  FontSet fonts(FontSet::FindDir());
  if (!fonts.ok()) return false;
  TTF_Font* font = fonts.Get(0, kFontPx);
  if (!font) return false;
  Picture text, ok;
  // Lines wrap at 480 - 2 * 24 = 432 pixels, leaving a margin on both sides.
  text.surface = TTF_RenderUTF8_Blended_Wrapped(font, message.c_str(), kText, kWidth - 2 * kMargin);
  ok.surface = TTF_RenderUTF8_Blended(font, "OK", kText);
  // As tall as the message needs (a long folder name wraps onto more lines).
  const int textHeight = text.surface ? std::min(text.surface->h, 640) : 0;
  // A message 50 pixels tall gives 24 + 50 + 24 + 44 + 24 = 166, which puts the button at x 180, y
  // 98.
  const int height = kMargin + textHeight + kMargin + kButtonH + kMargin;
  const SDL_Rect button{(kWidth - kButtonW) / 2, height - kMargin - kButtonH, kButtonW, kButtonH};
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                        height, SDL_WINDOW_SHOWN);
  if (!window) return false;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    SDL_DestroyWindow(window);
    return false;
  }
  text.Upload(renderer, kMargin, kMargin);
  // Cuts the text instead of squeezing it: the copy below takes a source of the same height, so a
  // message of 700 pixels shows its top 640 rows at full size.
  text.rect.h = std::min(text.rect.h, textHeight);
  if (ok.surface)
    ok.Upload(renderer, button.x + (button.w - ok.surface->w) / 2, button.y + (button.h - ok.surface->h) / 2);
  for (bool open = true; open;) {
    SDL_SetRenderDrawColor(renderer, 255, 244, 226, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 246, 168, 72, 255);
    SDL_RenderFillRect(renderer, &button);
    if (text.texture) {
      const SDL_Rect from{0, 0, text.rect.w, text.rect.h};
      SDL_RenderCopy(renderer, text.texture, &from, &text.rect);
    }
    if (ok.texture) SDL_RenderCopy(renderer, ok.texture, nullptr, &ok.rect);
    SDL_RenderPresent(renderer);
    SDL_Event event;
    // Sleeps until an event or half a second passes; either way the next round redraws the whole
    // window.
    if (SDL_WaitEventTimeout(&event, 500) && Closes(event, button)) open = false;
    while (open && SDL_PollEvent(&event))
      if (Closes(event, button)) open = false;
  }
  // The textures go with the renderer that made them.
  if (text.texture) SDL_DestroyTexture(std::exchange(text.texture, nullptr));
  // The exchange leaves null behind, so ~Picture, which runs after the renderer is gone, frees
  // only the surface.
  if (ok.texture) SDL_DestroyTexture(std::exchange(ok.texture, nullptr));
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return true;
}

}  // namespace sdl
