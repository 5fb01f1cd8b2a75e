#include "frontends/sdl/renderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_set>

#include "frontends/sdl/nine_slice.h"
#include "platform/ui/widgets.h"

namespace sdl {
namespace {

// Colour of the bars beside the portrait screen.
constexpr SDL_Color kBars{43, 29, 20, 255};
constexpr engine::Color kFieldText{0.3f, 0.2f, 0.12f, 1};
constexpr engine::Color kPlaceholderText{0.55f, 0.48f, 0.42f, 1};
constexpr engine::Color kLevelText{1.0f, 0.84f, 0.25f, 1};
// The level risen from a merge is ringed dark so it reads on the pale board.
constexpr engine::Color kLevelOutline{0.42f, 0.2f, 0.05f, 1};

// At or below this opacity an item is not drawn at all.
constexpr float kClearAlpha = 0.003f;
// Rows of one texture of a translucent fill.
constexpr int kStripRows = 64;

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); }

engine::Color Tint(engine::Color c, const DrawItem& item) {
  return {c.r * item.look.r, c.g * item.look.g, c.b * item.look.b, c.a * item.look.a * item.alpha};
}

float Progress(double now, double start, double duration) {
  return static_cast<float>(std::clamp((now - start) / duration, 0.0, 1.0));
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, const std::filesystem::path& spritesDir, FontSet& fonts)
    : renderer_(renderer), sprites_(renderer, spritesDir), text_(renderer, fonts) {}

Renderer::~Renderer() { ClearStrips(); }

void Renderer::Resized() {
  sprites_.Clear();
  text_.Clear();
  ClearStrips();
}

SDL_FRect Renderer::ToWindow(const Box& b) const {
  return {box_.x + b.x * box_.scale, box_.y + b.y * box_.scale, b.w * box_.scale, b.h * box_.scale};
}

void Renderer::DrawPlaceholder(const SDL_FRect& dst, float alpha) {
  // A missing sprite still shows where it would be, so a wrong name is easy to spot.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 196, 192, 188, Byte(alpha));
  SDL_RenderFillRectF(renderer_, &dst);
  SDL_SetRenderDrawColor(renderer_, 120, 105, 95, Byte(alpha));
  SDL_RenderDrawRectF(renderer_, &dst);
  SDL_RenderDrawLineF(renderer_, dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
  SDL_RenderDrawLineF(renderer_, dst.x + dst.w, dst.y, dst.x, dst.y + dst.h);
}

bool Renderer::Resting(const void* owner, float w, float h) {
  if (!owner) return false;
  sizes_[owner] = {w, h};
  auto it = lastSizes_.find(owner);
  return it != lastSizes_.end() && it->second.first == w && it->second.second == h;
}

void Renderer::Copy(const Raster& raster, const SDL_Rect* src, const SDL_FRect& dst, engine::Color color) {
  SDL_SetTextureColorMod(raster.texture, Byte(color.r), Byte(color.g), Byte(color.b));
  const Uint8 alpha = Byte(color.a);
  SDL_SetTextureAlphaMod(raster.texture, alpha);
  // Blending an opaque picture gives its own pixels, at a multiple of the cost.
  SDL_SetTextureBlendMode(raster.texture,
                          raster.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopyF(renderer_, raster.texture, src, &dst);
}

void Renderer::DrawSprite(const std::string& name, const SDL_FRect& dst, engine::Color color,
                          const SpriteDraw& how) {
  if (color.a <= 0 || dst.w <= 0 || dst.h <= 0) return;
  const float fill = how.fill;
  const bool fillUp = how.fillUp;
  // A box that kept its size since the last frame is drawn from a raster of exactly its size,
  // with no scaling; one changing size from the rounded-up steps.
  const bool resting = Resting(how.owner, dst.w, dst.h);
  // The box of the part shown.
  const SDL_FRect part = fillUp ? SDL_FRect{dst.x, dst.y + dst.h * (1 - fill), dst.w, dst.h * fill}
                                : SDL_FRect{dst.x, dst.y, dst.w * fill, dst.h};
  if (const float inset = sprites_.Slice(name); inset > 0) {
    // One sprite unit is one logical pixel, shrunk when the box is too small for the corners.
    auto unitPixels = [&](float w, float h) {
      return std::max(std::min({box_.scale, std::max(h, 1.f) / (2 * inset), std::max(w, 1.f) / (2 * inset)}),
                      0.05f);
    };
    // A whole panel is composed once at its size at rest; while an animation scales it (a
    // pop-up opening) that picture is scaled, instead of slicing anew at every size.
    const float m = how.motionScale > 0 ? how.motionScale : 1;
    if (fill >= 1 && (resting || m != 1)) {
      const int rw = static_cast<int>(std::lround(dst.w / m)), rh = static_cast<int>(std::lround(dst.h / m));
      if (const Raster* panel = sprites_.GetSliced(name, rw, rh, unitPixels(dst.w / m, dst.h / m))) {
        const SDL_FRect at = m == 1 ? SDL_FRect{std::round(dst.x), std::round(dst.y), static_cast<float>(rw),
                                                static_cast<float>(rh)}
                                    : dst;
        Copy(*panel, nullptr, at, color);
        return;
      }
    }
    if (const Raster* slices = sprites_.GetScaled(name, unitPixels(part.w, part.h))) {
      SDL_SetTextureColorMod(slices->texture, Byte(color.r), Byte(color.g), Byte(color.b));
      SDL_SetTextureAlphaMod(slices->texture, Byte(color.a));
      SDL_SetTextureBlendMode(slices->texture, SDL_BLENDMODE_BLEND);
      const float pixelsPerUnit = static_cast<float>(slices->w) / std::max(1.f, sprites_.Width(name));
      DrawNineSlices(renderer_, slices->texture, inset, pixelsPerUnit, part);
      return;
    }
  }
  if (resting && fill >= 1) {
    // Whole pixels, as the software renderer draws them: the raster is copied, not scaled.
    const SDL_FRect at{std::floor(dst.x), std::floor(dst.y), std::floor(dst.w), std::floor(dst.h)};
    const int w = static_cast<int>(at.w), h = static_cast<int>(at.h);
    if (const Raster* exact = sprites_.GetExact(name, w, h)) {
      const SDL_Color tint{Byte(color.r), Byte(color.g), Byte(color.b), 255};
      const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
      // An opaque sprite in a colour: the colour goes into the raster once, so it is copied.
      if (exact->opaque && Byte(color.a) == 255 && tinted) {
        if (const Raster* own = sprites_.GetExact(name, w, h, tint)) {
          Copy(*own, nullptr, at, {1, 1, 1, 1});
          return;
        }
      } else {
        Copy(*exact, nullptr, at, color);
        return;
      }
    }
  }
  const Raster* r = sprites_.Get(name, dst.w, dst.h);
  if (!r) {
    DrawPlaceholder(dst, color.a);
    return;
  }
  if (fill >= 1) {
    Copy(*r, nullptr, dst, color);
    return;
  }
  SDL_Rect src{0, 0, std::max(0, static_cast<int>(std::lround(r->w * fill))), r->h};
  if (fillUp) {
    const int shown = std::max(0, static_cast<int>(std::lround(r->h * fill)));
    src = {0, r->h - shown, r->w, shown};
  }
  if (src.w > 0 && src.h > 0) Copy(*r, &src, part, color);
}

void Renderer::FillRect(const SDL_FRect& rect, engine::Color c) {
  const Uint8 alpha = Byte(c.a);
  if (alpha == 255) {
    // Opaque: the colour replaces what is there, as blending it would.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
    SDL_RenderFillRectF(renderer_, &rect);
    return;
  }
  // Translucent (the dimming backdrop): strips of an opaque texture of the colour, laid on
  // with the opacity as a whole. The software renderer blends those several times faster
  // than a blended fill, and the result is the same.
  const int x = static_cast<int>(std::floor(rect.x)), y = static_cast<int>(std::floor(rect.y));
  const int w = static_cast<int>(std::floor(rect.x + rect.w)) - x,
            h = static_cast<int>(std::floor(rect.y + rect.h)) - y;
  if (w <= 0 || h <= 0) return;
  SDL_Texture* strip = Strip(Byte(c.r), Byte(c.g), Byte(c.b), w);
  if (!strip) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), alpha);
    SDL_RenderFillRectF(renderer_, &rect);
    return;
  }
  SDL_SetTextureAlphaMod(strip, alpha);
  for (int top = y; top < y + h; top += kStripRows) {
    const int rows = std::min(kStripRows, y + h - top);
    const SDL_Rect src{0, 0, w, rows};
    const SDL_FRect dst{static_cast<float>(x), static_cast<float>(top), static_cast<float>(w),
                        static_cast<float>(rows)};
    SDL_RenderCopyF(renderer_, strip, &src, &dst);
  }
}

SDL_Texture* Renderer::Strip(Uint8 r, Uint8 g, Uint8 b, int width) {
  const Uint32 rgb = static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b;
  const auto key = std::make_pair(rgb, width);
  if (auto it = strips_.find(key); it != strips_.end()) return it->second;
  if (strips_.size() >= 16) ClearStrips();
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, width, kStripRows);
  if (t) {
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * kStripRows, 0xff000000 | rgb);
    SDL_UpdateTexture(t, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  strips_.emplace(key, t);
  return t;
}

void Renderer::ClearStrips() {
  for (auto& [key, t] : strips_)
    if (t) SDL_DestroyTexture(t);
  strips_.clear();
}

void Renderer::DrawPicture(const DrawItem& item, const std::string& sprite, engine::Color color,
                           bool preserveAspect) {
  SDL_FRect dst = ToWindow(item.box);
  const engine::Color c = Tint(color, item);
  if (c.a <= 0) return;
  if (sprite.empty()) {
    // An image without a sprite is a plain coloured rectangle (the dimming backdrop).
    if (item.kind == ItemKind::Sprite) return;
    SDL_FRect part = dst;
    if (item.fillUp) {
      part.y += part.h * (1 - item.fill);
      part.h *= item.fill;
    } else {
      part.w *= item.fill;
    }
    FillRect(part, c);
    return;
  }
  if (preserveAspect) {
    float aspect = 1;
    sprites_.Get(sprite, 1, 1, &aspect);  // the aspect alone
    if (dst.w / dst.h > aspect) {
      const float w = dst.h * aspect;
      dst.x += (dst.w - w) / 2;
      dst.w = w;
    } else {
      const float h = dst.w / aspect;
      dst.y += (dst.h - h) / 2;
      dst.h = h;
    }
  }
  if (item.lift > 0) {
    // A held piece's shadow stays on the board beneath it, so it reads as lifted.
    const float w = dst.w * 0.8f, h = dst.w * 0.24f;
    const float lift = item.lift * box_.scale;
    const SDL_FRect shadow{dst.x + (dst.w - w) / 2, dst.y + dst.h * 0.93f + lift - h / 2, w, h};
    DrawSprite("fx_shadow", shadow, {1, 1, 1, 0.8f * item.alpha});
  }
  if (item.highlight) {
    // Same kind as the held piece: a soft pulsing glow behind it.
    const float pulse = 0.8f + 0.2f * static_cast<float>(std::sin(now_ * 7.0));
    const float grow = dst.w * 0.18f;
    const SDL_FRect glow{dst.x - grow, dst.y - grow, dst.w + 2 * grow, dst.h + 2 * grow};
    DrawSprite("fx_glow", glow, {1, 1, 1, pulse * item.alpha});
  }
  SpriteDraw how;
  how.fill = item.fill;
  how.fillUp = item.fillUp;
  how.owner = item.component;
  how.motionScale = item.motionScale;
  DrawSprite(sprite, dst, c, how);
}

TextStyle Renderer::StyleOf(const DrawItem& item, const engine::Text& t) const {
  TextStyle style;
  style.color = Tint(t.color, item);
  style.px = static_cast<int>(std::lround(t.fontSize * item.unitScale * box_.scale));
  style.fit = t.fitToBox;
  style.align = t.align;
  style.outline = t.outline;
  style.motionScale = item.motionScale;
  return style;
}

void Renderer::DrawText(const DrawItem& item) {
  const auto& t = static_cast<const engine::Text&>(*item.component);
  text_.Draw(t.text, ToWindow(item.box), StyleOf(item, t));
}

void Renderer::DrawField(const DrawItem& item, const std::string& text, bool placeholder, bool caret) {
  SDL_FRect dst = ToWindow(item.box);
  if (!item.object->GetComponent<engine::Image>()) {
    SpriteDraw how;
    how.owner = item.component;
    how.motionScale = item.motionScale;
    DrawSprite("input_back", dst, Tint({1, 1, 1, 1}, item), how);
  }
  const float pad = dst.h * 0.18f;
  SDL_FRect inner{dst.x + pad, dst.y, dst.w - 2 * pad, dst.h};
  TextStyle style;
  style.color = Tint(placeholder ? kPlaceholderText : kFieldText, item);
  style.px = std::max(6, static_cast<int>(dst.h * 0.5f / std::max(0.01f, item.motionScale)));
  style.align = 0;
  style.motionScale = item.motionScale;
  style.shadow = false;
  text_.Draw(caret ? text + "|" : text, inner, style);
}

void Renderer::DrawEffects(const Overlay& overlay) {
  if (!overlay.board) return;
  for (const Effect& e : overlay.board->effects()) {
    const float t = Progress(overlay.now, e.start, BoardWatch::kLifetime);
    const engine::Vec2 c = box_.LogicalToWindow(e.at);
    const float size = e.size * box_.scale;
    switch (e.kind) {
      case Effect::Kind::Merge: {
        // A short burst behind the new cat as it pops in, then the level rising above it.
        const float b = Progress(overlay.now, e.start, BoardWatch::kBurstSeconds);
        if (b < 1) {
          const float s = size * (0.9f + 0.7f * b);
          const SDL_FRect burst{c.x - s / 2, c.y - s / 2, s, s};
          DrawSprite("fx_sparkle", burst, {1, 1, 1, (1 - b) * (1 - b)});
        }
        TextStyle style;
        style.color = {kLevelText.r, kLevelText.g, kLevelText.b, t < 0.7f ? 1 : (1 - t) / 0.3f};
        style.outline = kLevelOutline;
        style.px = std::max(14, static_cast<int>(size * 0.3f));
        style.fit = false;
        const float rise = size * 0.5f * engine::Evaluate(engine::Ease::OutQuad, std::min(1.f, t * 1.6f));
        const SDL_FRect label{c.x - size, c.y - size * 0.75f - rise, 2 * size, size * 0.4f};
        text_.Draw(e.label.empty() ? std::string("+") : "Lv " + e.label, label, style);
        break;
      }
      case Effect::Kind::Appear:
      case Effect::Kind::Vanish: {
        const float s = size * (0.9f + 0.6f * t);
        const SDL_FRect puff{c.x - s / 2, c.y - s / 2, s, s};
        DrawSprite("fx_poof", puff, {1, 1, 1, (1 - t) * (1 - t) * 0.75f});
        break;
      }
    }
  }
}

void Renderer::DrawFocusRing(const DrawItem& item) {
  // Just outside the button, so its own edge stays in sight; nine-sliced, so it fits any size.
  const float gap = 4 * item.motionScale;
  const SDL_FRect ring =
      ToWindow({item.box.x - gap, item.box.y - gap, item.box.w + 2 * gap, item.box.h + 2 * gap});
  DrawSprite("focus_ring", ring, {1, 1, 1, item.alpha});
}

void Renderer::DrawDropdownList(const Overlay& overlay) {
  const auto* dropdown =
      overlay.dropdown.object ? overlay.dropdown.object.get()->GetComponent<engine::Dropdown>() : nullptr;
  if (!dropdown) return;
  for (std::size_t i = 0; i < overlay.dropdown.options.size() && i < dropdown->options.size(); ++i) {
    const SDL_FRect dst = ToWindow(overlay.dropdown.options[i]);
    const bool chosen = static_cast<std::int32_t>(i) == dropdown->value();
    DrawSprite(chosen ? "button_buy" : "input_back", dst, {1, 1, 1, 1});
    TextStyle style;
    style.color = chosen ? engine::Color{1, 1, 1, 1} : kFieldText;
    style.px = std::max(6, static_cast<int>(dst.h * 0.45f));
    style.shadow = chosen;
    text_.Draw(dropdown->options[i], dst, style);
  }
}

void Renderer::Begin(const Letterbox& box, const Overlay& overlay) {
  box_ = box;
  now_ = overlay.now;
}

void Renderer::DrawFrame(const std::vector<DrawItem>& items, const Letterbox& box, const Overlay& overlay) {
  Begin(box, overlay);
  lastSizes_.swap(sizes_);
  sizes_.clear();
  SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  DrawPass(items, nullptr, overlay, {0, 0, w, h});
}

void Renderer::DrawAreas(const std::vector<DrawItem>& items, const std::vector<SDL_Rect>& reaches,
                         const Letterbox& box, const Overlay& overlay, const std::vector<SDL_Rect>& areas) {
  Begin(box, overlay);
  // Items not drawn again keep the size they were last drawn at.
  lastSizes_ = sizes_;
  for (const SDL_Rect& area : areas) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
    SDL_RenderFillRect(renderer_, &area);
    DrawPass(items, &reaches, overlay, area);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  // A whole frame knows only the sizes it drew: what this frame leaves out (a floater played
  // out, a pop-up closed, a fade gone clear) is new again when it comes back, not resting at
  // the size it had the last time it showed.
  std::unordered_set<const void*> shown;
  shown.reserve(items.size());
  for (const DrawItem& item : items)
    if (item.alpha > kClearAlpha) shown.insert(item.component);
  for (auto it = sizes_.begin(); it != sizes_.end();)
    it = shown.count(it->first) ? std::next(it) : sizes_.erase(it);
}

SDL_Rect Renderer::Reach(const DrawItem& item, const Letterbox& box, const Overlay& overlay) {
  box_ = box;
  if (item.alpha <= kClearAlpha) return {0, 0, 0, 0};
  SDL_FRect r = ToWindow(item.box);
  if (item.kind == ItemKind::Text) {
    const auto& t = static_cast<const engine::Text&>(*item.component);
    const TextStyle style = StyleOf(item, t);
    SDL_Rect e = text_.Extent(t.text, r, style);
    if (item.clipped) {
      const SDL_FRect c = ToWindow(item.clip);
      const SDL_Rect cut{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                         static_cast<int>(std::ceil(c.w)) + 1, static_cast<int>(std::ceil(c.h)) + 1};
      SDL_Rect both{};
      e = SDL_IntersectRect(&e, &cut, &both) ? both : SDL_Rect{0, 0, 0, 0};
    }
    return e;
  }
  // A glow, a selection ring, a focus ring or a lifted piece's shadow reach past the box.
  float left = 0, top = 0, right = 0, bottom = 0;
  if (item.highlight || (item.object && item.object == overlay.look.selectedPiece)) {
    left = right = r.w * 0.2f;
    top = bottom = r.h * 0.2f;
  }
  if (item.object && item.object == overlay.keyFocus) {
    const float ring = (4 * item.motionScale + 8) * box_.scale;
    left = std::max(left, ring);
    right = std::max(right, ring);
    top = std::max(top, ring);
    bottom = std::max(bottom, ring);
  }
  if (item.lift > 0) bottom = std::max(bottom, item.lift * box_.scale + r.w * 0.2f);
  SDL_FRect reach{r.x - left - 2, r.y - top - 2, r.w + left + right + 4, r.h + top + bottom + 4};
  if (item.clipped && !item.lift) {
    const SDL_FRect c = ToWindow(item.clip);
    SDL_FRect both{};
    if (!SDL_IntersectFRect(&reach, &c, &both)) return {0, 0, 0, 0};
    reach = {both.x - 1, both.y - 1, both.w + 2, both.h + 2};
  }
  const int x = static_cast<int>(std::floor(reach.x)), y = static_cast<int>(std::floor(reach.y));
  return {x, y, static_cast<int>(std::ceil(reach.x + reach.w)) - x,
          static_cast<int>(std::ceil(reach.y + reach.h)) - y};
}

std::vector<SDL_Rect> Renderer::OverlayReaches(const Letterbox& box, const Overlay& overlay) {
  box_ = box;
  std::vector<SDL_Rect> out;
  if (overlay.board) {
    for (const Effect& e : overlay.board->effects()) {
      // The burst and the puff grow to 1.6 times the piece; the level rises above it.
      const engine::Vec2 c = box_.LogicalToWindow(e.at);
      const float reach = e.size * box_.scale * 1.7f + 4;
      out.push_back({static_cast<int>(std::floor(c.x - reach)), static_cast<int>(std::floor(c.y - reach)),
                     static_cast<int>(std::ceil(2 * reach)) + 1, static_cast<int>(std::ceil(2 * reach)) + 1});
    }
  }
  for (const Box& option : overlay.dropdown.options) {
    const SDL_FRect f = ToWindow(option);
    out.push_back({static_cast<int>(std::floor(f.x)) - 2, static_cast<int>(std::floor(f.y)) - 2,
                   static_cast<int>(std::ceil(f.w)) + 5, static_cast<int>(std::ceil(f.h)) + 5});
  }
  return out;
}

void Renderer::DrawPass(const std::vector<DrawItem>& items, const std::vector<SDL_Rect>* reaches,
                        const Overlay& overlay, const SDL_Rect& area) {
  const Letterbox& box = box_;
  const SDL_Rect screen{static_cast<int>(std::floor(box.x)), static_cast<int>(std::floor(box.y)),
                        static_cast<int>(std::ceil(box.logical.x * box.scale)),
                        static_cast<int>(std::ceil(box.logical.y * box.scale))};
  SDL_Rect clip{};
  if (!SDL_IntersectRect(&screen, &area, &clip)) return;
  SDL_RenderSetClipRect(renderer_, &clip);
  // Items of a scroll view's content are cut at its viewport.
  bool clipped = false;
  Box itemClip;
  auto clipTo = [&](const DrawItem* item) {
    if (!item || !item->clipped) {
      if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
      clipped = false;
      return;
    }
    if (clipped && item->clip.x == itemClip.x && item->clip.y == itemClip.y && item->clip.w == itemClip.w &&
        item->clip.h == itemClip.h)
      return;
    const SDL_FRect f = ToWindow(item->clip);
    SDL_Rect r{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)), 0, 0};
    r.w = static_cast<int>(std::ceil(f.x + f.w)) - r.x;
    r.h = static_cast<int>(std::ceil(f.y + f.h)) - r.y;
    SDL_Rect both{};
    if (!SDL_IntersectRect(&r, &clip, &both)) both = {r.x, r.y, 0, 0};
    SDL_RenderSetClipRect(renderer_, &both);
    clipped = true;
    itemClip = item->clip;
  };

  // Board effects go above the board and below the interface (pop-ups, messages).
  bool effectsDrawn = false;
  for (const DrawItem& item : items) {
    if (!effectsDrawn && item.layer >= kInterfaceLayer) {
      clipTo(nullptr);
      DrawEffects(overlay);
      effectsDrawn = true;
    }
    if (item.alpha <= kClearAlpha) continue;
    if (reaches) {
      const SDL_Rect& reach = (*reaches)[static_cast<std::size_t>(&item - items.data())];
      if (!SDL_HasIntersection(&reach, &clip)) continue;
      // Drawn again: it rests only if this drawing says so (one that draws nothing now, all
      // clear in its colour, keeps no size from before).
      sizes_.erase(item.component);
    }
    clipTo(&item);
    switch (item.kind) {
      case ItemKind::Sprite: {
        const auto& s = static_cast<const engine::SpriteRenderer&>(*item.component);
        if (item.object == overlay.look.selectedPiece) {
          const SDL_FRect ring = ToWindow({item.box.x - item.box.w * 0.15f, item.box.y - item.box.h * 0.15f,
                                           item.box.w * 1.3f, item.box.h * 1.3f});
          DrawSprite("fx_select", ring, {1, 1, 1, 0.75f + 0.25f * static_cast<float>(std::sin(now_ * 6))});
        }
        DrawPicture(item, s.sprite, s.color, false);
        break;
      }
      case ItemKind::Image: {
        const auto& i = static_cast<const engine::Image&>(*item.component);
        DrawPicture(item, i.sprite, i.color, i.preserveAspect);
        // Over the focused button's picture, under its label.
        if (overlay.keyFocus && item.object == overlay.keyFocus) DrawFocusRing(item);
        break;
      }
      case ItemKind::Text:
        DrawText(item);
        break;
      case ItemKind::InputField: {
        const auto& f = static_cast<const engine::InputField&>(*item.component);
        const bool focused = item.object == overlay.look.focused;
        const bool caret = focused && std::fmod(now_, 1.0) < 0.55;
        if (f.text().empty() && !focused) {
          DrawField(item, f.placeholder, true, false);
        } else {
          DrawField(item, f.text(), false, caret);
        }
        break;
      }
      case ItemKind::Dropdown: {
        const auto& d = static_cast<const engine::Dropdown&>(*item.component);
        const std::string label = d.value() >= 0 && d.value() < static_cast<std::int32_t>(d.options.size())
                                      ? d.options[d.value()]
                                      : "";
        DrawField(item, label + "  \u25BE", false, false);
        break;
      }
    }
  }
  clipTo(nullptr);
  if (!effectsDrawn) DrawEffects(overlay);
  DrawDropdownList(overlay);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace sdl
