#include "frontends/sdl/nine_slice.h"

#include <algorithm>
#include <cmath>

namespace sdl {

void DrawNineSlices(SDL_Renderer* renderer, SDL_Texture* t, float inset, float k, const SDL_FRect& dst) {
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  const int si = std::max(1, static_cast<int>(std::lround(inset * k)));
  const float di = std::min({inset * k, dst.w / 2, dst.h / 2});
  const int sx[4] = {0, si, tw - si, tw}, sy[4] = {0, si, th - si, th};
  // Edges on whole pixels: slices meeting between pixels leave a seam of background between
  // them (a list scrolled to any offset puts its buttons anywhere).
  const float dx[4] = {std::round(dst.x), std::round(dst.x + di), std::round(dst.x + dst.w - di),
                       std::round(dst.x + dst.w)};
  const float dy[4] = {std::round(dst.y), std::round(dst.y + di), std::round(dst.y + dst.h - di),
                       std::round(dst.y + dst.h)};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const SDL_Rect src{sx[c], sy[r], sx[c + 1] - sx[c], sy[r + 1] - sy[r]};
      const SDL_FRect out{dx[c], dy[r], dx[c + 1] - dx[c], dy[r + 1] - dy[r]};
      if (src.w > 0 && src.h > 0 && out.w > 0 && out.h > 0) SDL_RenderCopyF(renderer, t, &src, &out);
    }
}

}  // namespace sdl
