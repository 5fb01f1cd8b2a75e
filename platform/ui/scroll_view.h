#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace engine {

// A scrolling list: moves `content` inside the rectangle of `viewport` (its own object when
// unset). The front end draws the content's subtree clipped to that rectangle and lets
// touches through only inside it. A press becomes a drag once the pointer has travelled
// `dragThreshold`; until then it is a tap for whatever lies under it (a button in a row).
// After a drag, and after a wheel notch or a key press, the content glides on and slows
// down on the game's clock.
//
// Positions are world units. The offset is how far the content has been scrolled from its
// start: on the vertical axis how far it moved up (later rows come into view), on the
// horizontal one how far it moved left. The content's extent is the union of its active
// children's rectangles (its own rectangle when it has none), laid out first by the
// content's own layout, so it always matches the rows.
class ScrollView : public BehaviourOf<ScrollView> {
 public:
  GameObject* content = nullptr;
  GameObject* viewport = nullptr;
  bool horizontal = false;
  bool vertical = true;
  // Pointer travel, in world units, before a press becomes a drag.
  float dragThreshold = 20;
  // The share of its speed a glide keeps after one second.
  float decelerationRate = 0.135f;
  // How far one wheel notch or key press glides, in world units.
  float stepDistance = 160;

  // The rectangle that shows the content (world units).
  Rect ViewportRect() const;
  // How far the content is scrolled now, and how far it can be (both 0 or more).
  Vec2 offset() const;
  Vec2 range() const;
  Vec2 velocity() const { return velocity_; }

  // Moves the content at once by `delta` offset units, within the range; stops a glide.
  void ScrollBy(Vec2 delta);
  // Scrolls so that `row` (a child of the content) starts at the viewport's start, as far
  // as the range allows; stops a glide.
  void ScrollTo(const GameObject& row);

  // The pointer went down at `world`; false (and ignored) outside the viewport. A press
  // stops a glide.
  bool PointerDown(Vec2 world);
  // The pointer moved to `world`; returns whether the press is a drag now. While it is, the
  // content follows the pointer from where it went down.
  bool PointerMove(Vec2 world);
  // The pointer was released; returns whether it had been a drag. A drag released while
  // the pointer was moving glides on; one held still first stops where it is.
  bool PointerUp();
  bool pressed() const { return pressed_; }
  bool dragging() const { return dragging_; }

  // Wheel notches or key presses: +1 on an axis glides one step toward the end, -1 back.
  void Nudge(Vec2 steps);

  // The glide, and the pointer's speed while dragging.
  void Update() override;
  // A hidden list lets go of its press and its glide.
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

  // Pointer speed is measured only while it keeps moving: a pointer still for this long
  // (real seconds) before the release leaves no glide.
  static constexpr double kHoldStill = 0.1;

 private:
  GameObject& Viewport() const { return viewport ? *viewport : *gameObject(); }
  // The content's extent in world units, after laying it out.
  Rect Extent() const;
  // Moves the content so the offset becomes `target` (clamped); returns the offset reached.
  Vec2 SetOffset(Vec2 target);
  Vec2 Mask(Vec2 v) const { return {horizontal ? v.x : 0, vertical ? v.y : 0}; }

  bool pressed_ = false, dragging_ = false;
  Vec2 downAt_, offsetAtDown_, velocity_;
  Vec2 lastOffset_;
  double lastMoveAt_ = 0;
};

}  // namespace engine
