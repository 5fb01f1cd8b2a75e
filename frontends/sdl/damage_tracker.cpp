#include "frontends/sdl/damage_tracker.h"

#include <algorithm>

#include "frontends/sdl/frame_signature.h"

namespace sdl {
namespace {

// Rectangles this close are joined: drawing the gap costs less than a second pass.
constexpr int kJoinGap = 8;
// Past this share of the target a whole frame is cheaper than the passes.
constexpr double kWholeShare = 0.6;

std::int64_t Area(const SDL_Rect& r) { return static_cast<std::int64_t>(r.w) * r.h; }

SDL_Rect Join(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u{};
  SDL_UnionRect(&a, &b, &u);
  return u;
}

// Two rectangles are drawn as one when they overlap (every pixel is drawn by one pass only, so
// a picture scaled while it moves is drawn whole, never cut at a seam where the scaling would
// sample it otherwise), or when that costs no more pixels than drawing both, give or take a
// strip of kJoinGap.
bool WorthJoining(const SDL_Rect& a, const SDL_Rect& b) {
  if (SDL_HasIntersection(&a, &b)) return true;
  const SDL_Rect u = Join(a, b);
  return Area(u) <= Area(a) + Area(b) + static_cast<std::int64_t>(kJoinGap) * (u.w + u.h);
}

// Drawn scaled even at rest (a part shown, an animation's scale held): cut by a rectangle's
// edge it would be sampled otherwise, so it is drawn whole or not at all.
bool DrawnScaled(const DrawItem& item) { return item.fill < 1 || item.motionScale != 1; }

}  // namespace

std::vector<SDL_Rect> MergeRects(std::vector<SDL_Rect> rects, int width, int height) {
  const SDL_Rect target{0, 0, width, height};
  std::vector<SDL_Rect> cut;
  for (const SDL_Rect& r : rects) {
    SDL_Rect inside{};
    if (r.w > 0 && r.h > 0 && SDL_IntersectRect(&r, &target, &inside)) cut.push_back(inside);
  }
  // Joining two can bring the union near a third: repeat until nothing joins.
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < cut.size(); ++i) {
      for (std::size_t j = i + 1; j < cut.size();) {
        if (WorthJoining(cut[i], cut[j])) {
          cut[i] = Join(cut[i], cut[j]);
          cut[j] = cut.back();
          cut.pop_back();
          joined = true;
        } else {
          ++j;
        }
      }
    }
  }
  return cut;
}

Damage DamageTracker::Next(const std::vector<DrawItem>& items, const Overlay& overlay, const Letterbox& box,
                           Renderer& renderer, int width, int height, std::vector<SDL_Rect>& reaches) {
  Damage damage;
  damage.full = !valid_ || width != width_ || height != height_;
  std::vector<SDL_Rect> rects;
  std::unordered_map<const void*, Mark> marks;
  marks.reserve(items.size());
  reaches.resize(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    Mark mark{ItemKey(item, overlay), renderer.Reach(item, box, overlay), false};
    reaches[i] = mark.reach;
    if (auto it = marks_.find(item.component); it != marks_.end()) {
      if (it->second.key != mark.key) {
        mark.changed = true;
        rects.push_back(it->second.reach);
        rects.push_back(mark.reach);
      } else if (it->second.changed || ItemPulses(item, overlay)) {
        rects.push_back(mark.reach);
      }
      marks_.erase(it);
    } else {
      mark.changed = true;
      rects.push_back(mark.reach);
    }
    marks.emplace(item.component, mark);
  }
  // What is left was drawn last time and is gone now.
  for (const auto& [owner, mark] : marks_) rects.push_back(mark.reach);
  marks_ = std::move(marks);
  std::vector<SDL_Rect> overlayNow = renderer.OverlayReaches(box, overlay);
  rects.insert(rects.end(), overlay_.begin(), overlay_.end());
  rects.insert(rects.end(), overlayNow.begin(), overlayNow.end());
  overlay_ = std::move(overlayNow);
  valid_ = true;
  width_ = width;
  height_ = height;

  const std::int64_t whole = static_cast<std::int64_t>(width) * height;
  if (!damage.full) {
    damage.rects = MergeRects(std::move(rects), width, height);
    // A picture drawn scaled that the damage reaches into is drawn again whole.
    for (bool grew = true; grew;) {
      grew = false;
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (!DrawnScaled(items[i]) || reaches[i].w <= 0) continue;
        for (const SDL_Rect& r : damage.rects) {
          SDL_Rect both{};
          if (SDL_IntersectRect(&r, &reaches[i], &both) &&
              (both.w != reaches[i].w || both.h != reaches[i].h)) {
            damage.rects.push_back(reaches[i]);
            grew = true;
            break;
          }
        }
      }
      if (grew) damage.rects = MergeRects(std::move(damage.rects), width, height);
    }
    for (const SDL_Rect& r : damage.rects) damage.pixels += static_cast<std::int64_t>(r.w) * r.h;
    if (damage.pixels > kWholeShare * static_cast<double>(whole)) damage.full = true;
  }
  if (damage.full) {
    damage.rects.clear();
    damage.pixels = whole;
  }
  return damage;
}

}  // namespace sdl
