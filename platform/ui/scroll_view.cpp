/*
 * Scrolls a content object inside a viewport by moving its world position. The offset is not
 * stored but measured from the two rectangles, and moves go through SetOffset, which clamps them.
 * Pointer calls turn a press into a drag; Update samples the drag's speed, and after release it
 * uses that speed to glide until friction or an end stops it.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/layout.h"
#include "platform/engine/scene.h"

namespace engine {
namespace {

// Below this speed (world units a second) a glide has ended.
constexpr float kMinSpeed = 1;

float Top(const Rect& r) { return r.center.y + r.size.y / 2; }
float Left(const Rect& r) { return r.center.x - r.size.x / 2; }

// Y grows upward, so the top is the larger value. Two 50-high rectangles with tops at 100 and 40
// span 100 to -10: height 110, centre 45.
Rect Union(const Rect& a, const Rect& b) {
  const float left = std::min(Left(a), Left(b)), right = std::max(Left(a) + a.size.x, Left(b) + b.size.x);
  const float top = std::max(Top(a), Top(b)), bottom = std::min(Top(a) - a.size.y, Top(b) - b.size.y);
  return {{(left + right) / 2, (top + bottom) / 2}, {right - left, top - bottom}};
}

}  // namespace

Rect ScrollView::ViewportRect() const { return Viewport().WorldRect(); }

Rect ScrollView::Extent() const {
  if (!content) return ViewportRect();
  // Rows of a list that was hidden have not been laid out since they changed.
  if (auto* layout = content->GetComponent<Layout>(); layout && layout->enabled) layout->Apply();
  // Without this flag the default rectangle would be joined into the result.
  bool any = false;
  Rect extent;
  for (GameObject* child : content->Children()) {
    if (!child->activeSelf()) continue;
    extent = any ? Union(extent, child->WorldRect()) : child->WorldRect();
    any = true;
  }
  return any ? extent : content->WorldRect();
}

Vec2 ScrollView::offset() const {
  const Rect view = ViewportRect(), extent = Extent();
  // A content top at 450 over a viewport top at 300 gives a vertical offset of 150.
  return Mask({Left(view) - Left(extent), Top(extent) - Top(view)});
}

Vec2 ScrollView::range() const {
  const Rect view = ViewportRect(), extent = Extent();
  return Mask({std::max(0.f, extent.size.x - view.size.x), std::max(0.f, extent.size.y - view.size.y)});
}

Vec2 ScrollView::SetOffset(Vec2 target) {
  if (!content) return {};
  const Vec2 now = offset(), limit = range();
  // Content 1000 high in a 400 view has a limit of 600, so going from 550 to 700 stops at 600 and
  // moves it by 50. Content shorter than the view has limit 0.
  target = Mask({std::clamp(target.x, 0.f, limit.x), std::clamp(target.y, 0.f, limit.y)});
  const Vec2 d = target - now;
  // Scrolling on moves the content up (vertical) or left (horizontal).
  content->SetWorldPosition(content->WorldPosition() + Vec3{-d.x, d.y, 0});
  return target;
}

void ScrollView::ScrollBy(Vec2 delta) {
  velocity_ = {};
  SetOffset(offset() + Mask(delta));
}

void ScrollView::ScrollTo(const GameObject& row) {
  velocity_ = {};
  const Rect view = ViewportRect();
  Extent();  // lays the rows out
  const Rect r = row.WorldRect();
  // A row 120 below the viewport's top at offset 80 needs offset 200.
  SetOffset(offset() + Mask({Left(r) - Left(view), Top(view) - Top(r)}));
}

bool ScrollView::PointerDown(Vec2 world) {
  if (!content || !gameObject()->activeInHierarchy() || !ViewportRect().Contains(world)) return false;
  pressed_ = true;
  dragging_ = false;
  downAt_ = world;
  // Moves are computed from this fixed start, so clamping at an end does not build up an error.
  offsetAtDown_ = offset();
  lastOffset_ = offsetAtDown_;
  velocity_ = {};
  return true;
}

bool ScrollView::PointerMove(Vec2 world) {
  if (!pressed_) return false;
  const Vec2 travel = Mask(world - downAt_);
  // Travel is masked, so moving sideways over a vertical list does not start a drag.
  if (!dragging_ && std::hypot(travel.x, travel.y) > dragThreshold) {
    dragging_ = true;
    lastOffset_ = offset();
  }
  if (!dragging_) return false;
  // The content follows the whole travel from the press, threshold included.
  const Vec2 before = offset();
  const Vec2 now = SetOffset(offsetAtDown_ + Vec2{-travel.x, travel.y});
  // Only real movement counts: pushing against an end is the same as holding still.
  if (now.x != before.x || now.y != before.y) lastMoveAt_ = scene().clock().realTime();
  return true;
}

bool ScrollView::PointerUp() {
  const bool was = dragging_;
  pressed_ = dragging_ = false;
  if (!was || scene().clock().realTime() - lastMoveAt_ > kHoldStill) velocity_ = {};
  return was;
}

void ScrollView::Nudge(Vec2 steps) {
  steps = Mask(steps);
  // The logarithm below needs a rate strictly between 0 and 1.
  if (!(decelerationRate > 0 && decelerationRate < 1)) {
    // No glide to speak of: the step is taken at once.
    ScrollBy(steps * stepDistance);
    return;
  }
  // A glide at speed v slowing by the rate r travels v / -ln(r).
  const float speed = stepDistance * -std::log(decelerationRate);
  // A step against the glide cancels it first; steps the same way add up.
  if (velocity_.x * steps.x < 0) velocity_.x = 0;
  if (velocity_.y * steps.y < 0) velocity_.y = 0;
  velocity_ = velocity_ + steps * speed;
}

void ScrollView::Update() {
  if (!content) return;
  const Clock& clock = scene().clock();
  if (dragging_) {
    // The pointer's speed, smoothed over the last frames.
    const Vec2 now = offset();
    const double dt = clock.realDeltaTime();
    if (dt > 0) {
      const Vec2 sample = (now - lastOffset_) * static_cast<float>(1 / dt);
      // At 60 frames a second each sample weighs about 0.17; from 0.1 s upward it replaces the old
      // speed.
      const float k = static_cast<float>(std::min(1.0, dt * 10));
      velocity_ = velocity_ + (sample - velocity_) * k;
    }
    lastOffset_ = now;
    return;
  }
  if (pressed_ || (velocity_.x == 0 && velocity_.y == 0)) return;
  const auto dt = static_cast<float>(clock.deltaTime());
  // With the game clock stopped, the glide keeps its speed and resumes later.
  if (dt <= 0) return;
  // `want` stays unclamped so that the checks below can tell when an end was reached.
  const Vec2 want = offset() + velocity_ * dt, limit = range();
  SetOffset(want);
  // An end stops the glide on that axis.
  if (want.x <= 0 || want.x >= limit.x) velocity_.x = 0;
  if (want.y <= 0 || want.y >= limit.y) velocity_.y = 0;
  // Raising the rate to dt makes the slowdown independent of frame rate: two half-second steps
  // equal one full second.
  velocity_ = velocity_ * std::pow(decelerationRate, dt);
  if (std::hypot(velocity_.x, velocity_.y) < kMinSpeed) velocity_ = {};
}

void ScrollView::OnDisable() {
  pressed_ = dragging_ = false;
  velocity_ = {};
}

// Exposes the settings by name; press and glide state stay out.
void ScrollView::VisitFields(FieldVisitor& v) {
  v.Field("content", content);
  v.Field("viewport", viewport);
  v.Field("horizontal", horizontal);
  v.Field("vertical", vertical);
  v.Field("dragThreshold", dragThreshold);
  v.Field("decelerationRate", decelerationRate);
  v.Field("stepDistance", stepDistance);
}

}  // namespace engine
