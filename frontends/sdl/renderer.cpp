#include "frontends/sdl/renderer.h"

#include <algorithm>
#include <cmath>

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

void Renderer::Resized() {
  sprites_.Clear();
  text_.Clear();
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

void Renderer::DrawSliced(SDL_Texture* t, float inset, float k, const SDL_FRect& dst) {
  // Corners keep their size, edges stretch one way, the middle both ways.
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
      if (src.w > 0 && src.h > 0 && out.w > 0 && out.h > 0) SDL_RenderCopyF(renderer_, t, &src, &out);
    }
}

void Renderer::DrawSprite(const std::string& name, const SDL_FRect& dst, engine::Color color, float fill,
                          bool fillUp) {
  if (color.a <= 0 || dst.w <= 0 || dst.h <= 0) return;
  // The box of the part shown.
  const SDL_FRect part = fillUp ? SDL_FRect{dst.x, dst.y + dst.h * (1 - fill), dst.w, dst.h * fill}
                                : SDL_FRect{dst.x, dst.y, dst.w * fill, dst.h};
  if (const float inset = sprites_.Slice(name); inset > 0) {
    // One sprite unit is one logical pixel, shrunk when the box is too small for the corners.
    const float k =
        std::min({box_.scale, std::max(part.h, 1.f) / (2 * inset), std::max(part.w, 1.f) / (2 * inset)});
    if (SDL_Texture* t = sprites_.GetScaled(name, std::max(k, 0.05f))) {
      SDL_SetTextureColorMod(t, Byte(color.r), Byte(color.g), Byte(color.b));
      SDL_SetTextureAlphaMod(t, Byte(color.a));
      int tw = 0;
      SDL_QueryTexture(t, nullptr, nullptr, &tw, nullptr);
      const float pixelsPerUnit = static_cast<float>(tw) / std::max(1.f, sprites_.Width(name));
      DrawSliced(t, inset, pixelsPerUnit, part);
      return;
    }
  }
  SDL_Texture* t = sprites_.Get(name, dst.w, dst.h);
  if (!t) {
    DrawPlaceholder(dst, color.a);
    return;
  }
  SDL_SetTextureColorMod(t, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(t, Byte(color.a));
  if (fill >= 1) {
    SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    return;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  SDL_Rect src{0, 0, std::max(0, static_cast<int>(std::lround(tw * fill))), th};
  if (fillUp) {
    const int shown = std::max(0, static_cast<int>(std::lround(th * fill)));
    src = {0, th - shown, tw, shown};
  }
  if (src.w > 0 && src.h > 0) SDL_RenderCopyF(renderer_, t, &src, &part);
}

void Renderer::DrawPicture(const DrawItem& item, const std::string& sprite, engine::Color color,
                           bool preserveAspect) {
  SDL_FRect dst = ToWindow(item.box);
  const engine::Color c = Tint(color, item);
  if (c.a <= 0) return;
  if (sprite.empty()) {
    // An image without a sprite is a plain coloured rectangle (the dimming backdrop).
    if (item.kind == ItemKind::Sprite) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_FRect part = dst;
    if (item.fillUp) {
      part.y += part.h * (1 - item.fill);
      part.h *= item.fill;
    } else {
      part.w *= item.fill;
    }
    SDL_RenderFillRectF(renderer_, &part);
    return;
  }
  if (preserveAspect) {
    float aspect = 1;
    sprites_.Get(sprite, 1, 1, &aspect);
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
  DrawSprite(sprite, dst, c, item.fill, item.fillUp);
}

void Renderer::DrawText(const DrawItem& item) {
  const auto& t = static_cast<const engine::Text&>(*item.component);
  TextStyle style;
  style.color = Tint(t.color, item);
  style.px = static_cast<int>(std::lround(t.fontSize * item.unitScale * box_.scale));
  style.fit = t.fitToBox;
  style.align = t.align;
  style.outline = t.outline;
  style.motionScale = item.motionScale;
  text_.Draw(t.text, ToWindow(item.box), style);
}

void Renderer::DrawField(const DrawItem& item, const std::string& text, bool placeholder, bool caret) {
  SDL_FRect dst = ToWindow(item.box);
  if (!item.object->GetComponent<engine::Image>()) DrawSprite("input_back", dst, Tint({1, 1, 1, 1}, item));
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

void Renderer::DrawFrame(const std::vector<DrawItem>& items, const Letterbox& box, const Overlay& overlay) {
  box_ = box;
  now_ = overlay.now;
  SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);
  const SDL_Rect clip{static_cast<int>(std::floor(box.x)), static_cast<int>(std::floor(box.y)),
                      static_cast<int>(std::ceil(box.logical.x * box.scale)),
                      static_cast<int>(std::ceil(box.logical.y * box.scale))};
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
    if (item.alpha <= 0.003f) continue;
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
