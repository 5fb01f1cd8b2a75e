/*
 * Turns the scene tree into a flat list of items in drawing order. A Walker first gathers what
 * must be known before the walk: the pixel scale, the tags of held pieces and the objects that are
 * scroll content. It then visits parents before children, handing down a copy of the transform,
 * opacity, tint, sorting key and clip, so what one subtree changes does not reach its siblings.
 * Drawable components become items with their final screen box, and a stable sort by layer, then
 * order, leaves equal keys in tree order.
 */
#include "frontends/sdl/draw_list.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "frontends/sdl/motion.h"
#include "platform/engine/easing.h"
#include "platform/engine/physics2d.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"

namespace sdl {
namespace {

constexpr float kPressedScale = 0.93f;
constexpr engine::Color kPressedLook{0.82f, 0.82f, 0.82f, 1};
constexpr engine::Color kDisabledLook{0.6f, 0.6f, 0.62f, 0.85f};
// A held piece grows and rises off the board; its matches breathe in and out.
constexpr float kHeldScale = 1.18f;
constexpr float kHeldLift = 0.12f;  // of the piece's height
// The scale swings between 0.93 and 1.07, once in about 0.9 s (2π / 7).
constexpr float kMatchPulse = 0.07f;
constexpr double kMatchPulseSpeed = 7.0;  // radians a second, with the glow behind

// Screen mapping plus the scale-about-a-point of the animations above the current object.
struct Affine {
  float k = 1;
  engine::Vec2 t;
  engine::Vec2 Apply(engine::Vec2 p) const { return {p.x * k + t.x, p.y * k + t.y}; }
};

// What an object inherits from its ancestors. `clip` counts only while `clipped` is set, and
// `button` is the nearest button at or above the object.
struct Context {
  Affine affine;
  float alpha = 1;
  engine::Color look{1, 1, 1, 1};
  int layer = 0, order = 0;
  const engine::GameObject* button = nullptr;
  bool clipped = false;
  Box clip;
  engine::ScrollView* scroll = nullptr;
};

engine::Color Multiply(engine::Color a, engine::Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

class Walker {
 public:
  Walker(engine::Scene& scene, const UiLook& look) : scene_(scene), look_(look) {
    const engine::Camera& cam = scene.camera();
    // A camera 10 units high on a 1000-pixel screen gives 100 pixels a unit; a height of zero or
    // less falls back to 1 instead of dividing by it.
    pixelsPerUnit_ = cam.worldHeight > 0 ? cam.screenSize.y / cam.worldHeight : 1;
    // Has to finish before the walk, since a match may come earlier in the tree than the piece
    // that is held.
    CollectHeldTags(scene.root());
    for (engine::ScrollView* view : scene.root().GetComponentsInChildren<engine::ScrollView>())
      if (view->enabled && view->content) contents_[view->content] = view;
  }

  std::vector<DrawItem> Run() {
    Context root;
    for (engine::GameObject* child : scene_.root().Children()) Visit(*child, root);
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
      return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    // The list is moved out, so a Walker serves for one run.
    return std::move(items_);
  }

 private:
  // A piece that has just arrived grows from half its size past its own and settles.
  float PopIn(const engine::GameObject& o) const {
    if (!look_.effects) return 1;
    for (const Effect& e : *look_.effects) {
      if (e.kind == Effect::Kind::Vanish || e.piece.get() != &o) continue;
      // Runs from 0 to 1 over kPopSeconds: 0.15 s after the start t is 0.5. Outside that range the
      // piece has its normal size.
      const double t = (scene_.clock().realTime() - e.start) / BoardWatch::kPopSeconds;
      if (t < 0 || t >= 1) return 1;
      return 0.5f + 0.5f * engine::Evaluate(engine::Ease::OutBack, static_cast<float>(t));
    }
    return 1;
  }

  void CollectHeldTags(const engine::GameObject& o) {
    if (!o.activeSelf()) return;
    if (auto* s = o.GetComponent<engine::SpriteRenderer>(); s && s->sortingLayer == "Drag" && IsPiece(o))
      heldTags_.insert(o.tag());
    // A selected piece counts as held wherever it is sorted, so its matches light up without a
    // drag.
    if (&o == look_.selectedPiece) heldTags_.insert(o.tag());
    for (std::size_t i = 0; i < o.childCount(); ++i) CollectHeldTags(*o.GetChild(i));
  }

  void Visit(const engine::GameObject& o, Context ctx) {
    if (!o.activeSelf()) return;
    const engine::Camera& cam = scene_.camera();
    const engine::Rect world = o.WorldRect();
    const engine::Vec2 center = cam.WorldToScreen(world.center);
    const float unitScale = std::abs(o.WorldScale().y) * pixelsPerUnit_;
    const bool reduced = scene_.services().reducedMotion;

    // A scroll view's own object belongs to it; its content is clipped to the viewport, as
    // the viewport is drawn now (with the animations of the pop-up around it).
    if (auto* view = o.GetComponent<engine::ScrollView>(); view && view->enabled) ctx.scroll = view;
    if (auto found = contents_.find(&o); found != contents_.end()) {
      engine::ScrollView* view = found->second;
      const engine::Rect port = view->ViewportRect();
      const engine::Vec2 c = ctx.affine.Apply(cam.WorldToScreen(port.center));
      const float w = port.size.x * pixelsPerUnit_ * ctx.affine.k,
                  h = port.size.y * pixelsPerUnit_ * ctx.affine.k;
      const Box viewBox{c.x - w / 2, c.y - h / 2, w, h};
      // Nested views narrow each other: 0..100 inside 60..160 leaves 60..100. The clip is set
      // before the content's own animation is applied, so that animation does not move it.
      ctx.clip = ctx.clipped ? ctx.clip.Intersect(viewBox) : viewBox;
      ctx.clipped = true;
      ctx.scroll = view;
    }

    // Sorting key of this subtree.
    if (auto* s = o.GetComponent<engine::SpriteRenderer>(); s && s->enabled)
      Raise(ctx, s->sortingLayer, s->sortingOrder);
    if (auto* c = o.GetComponent<engine::Canvas>(); c && c->enabled && c->overrideSorting)
      Raise(ctx, c->sortingLayer, c->sortingOrder);
    if (auto* g = o.GetComponent<engine::CanvasGroup>(); g && g->enabled)
      ctx.alpha *= std::clamp(g->alpha, 0.f, 1.f);

    // Animations and button looks scale the subtree about this object's centre.
    const engine::Vec2 pivot = ctx.affine.Apply(center);
    float k = 1;
    engine::Vec2 offset;
    if (auto* a = o.GetComponent<engine::Animator>(); a && a->enabled && !a->currentState().empty()) {
      // A speed of zero or below is treated as 0.01, so the state still creeps forward and elapsed
      // time does not run backwards.
      const double elapsed = (scene_.clock().time() - a->playedAt) * std::max(a->speed, 0.01f);
      const Motion m = MotionFor(a->currentState(), elapsed, world.size.y * pixelsPerUnit_, reduced);
      k *= m.scale;
      offset = m.offset * a->reach;
      ctx.alpha *= m.alpha;
    }
    float lift = 0;
    if (auto* s = o.GetComponent<engine::SpriteRenderer>(); s && s->enabled && IsPiece(o)) {
      if (s->sortingLayer == "Drag") {
        k *= kHeldScale;
        // The offset is added after the ancestors' scaling, so the lift must carry their scale
        // itself. A piece 100 pixels high at scale 1 rises 12; screen y grows downwards, hence the
        // subtraction.
        lift = kHeldLift * world.size.y * pixelsPerUnit_ * ctx.affine.k;
        offset.y -= lift;
      } else if (!reduced && !heldTags_.empty() && heldTags_.count(o.tag()) && &o != look_.selectedPiece) {
        k *= 1 + kMatchPulse * static_cast<float>(std::sin(scene_.clock().realTime() * kMatchPulseSpeed));
      }
      if (!reduced) k *= PopIn(o);
    }
    if (auto* b = o.GetComponent<engine::Button>()) {
      ctx.button = &o;
      // Tested before the press, so a disabled button under the finger is dimmed but does not
      // shrink.
      if (!b->IsInteractable()) {
        ctx.look = Multiply(ctx.look, kDisabledLook);
      } else if (&o == look_.pressed) {
        k *= kPressedScale;
        ctx.look = Multiply(ctx.look, kPressedLook);
      }
    }
    if (k != 1 || offset.x != 0 || offset.y != 0) {
      // p -> pivot + (p - pivot) * k + offset, after what the ancestors do.
      Affine next;
      // Puts this object's scaling after the inherited one: q * k + pivot * (1 - k) + offset,
      // where q is the point as the ancestors place it. With pivot 100, k 0.5 and no offset, 120
      // goes to 110 and 100 stays put.
      next.k = ctx.affine.k * k;
      const engine::Vec2 t = {pivot.x * (1 - k) + offset.x, pivot.y * (1 - k) + offset.y};
      next.t = {ctx.affine.t.x * k + t.x, ctx.affine.t.y * k + t.y};
      ctx.affine = next;
    }

    engine::Vec2 size = world.size * pixelsPerUnit_;
    const engine::Vec2 c = ctx.affine.Apply(center);
    const Box box{c.x - size.x * ctx.affine.k / 2, c.y - size.y * ctx.affine.k / 2, size.x * ctx.affine.k,
                  size.y * ctx.affine.k};

    for (const auto& component : o.components()) {
      if (!component->enabled) continue;
      DrawItem item;
      item.object = &o;
      item.component = component.get();
      item.box = box;
      // The player's text size makes labels larger; they still shrink to fit their boxes.
      item.unitScale = dynamic_cast<const engine::Text*>(component.get())
                           ? unitScale * std::clamp(scene_.services().textScale, 1.f, 2.f)
                           : unitScale;
      // Holds only the scale of animations and looks, 1 at rest; the damage tracker takes any
      // other value as a sign that the item must be redrawn whole.
      item.motionScale = ctx.affine.k;
      item.alpha = ctx.alpha;
      item.look = ctx.look;
      item.button = ctx.button;
      item.layer = ctx.layer;
      item.order = ctx.order;
      item.clipped = ctx.clipped;
      item.clip = ctx.clip;
      item.scroll = ctx.scroll;
      if (auto* s = dynamic_cast<const engine::SpriteRenderer*>(component.get())) {
        item.kind = ItemKind::Sprite;
        // A sprite can lift itself above the inherited layer but not sink below it: a "Foreground"
        // sprite (1) inside a "Drag" subtree (2) stays at 2.
        item.layer = LayerIndex(s->sortingLayer) > ctx.layer ? LayerIndex(s->sortingLayer) : ctx.layer;
        item.highlight = !heldTags_.empty() && heldTags_.count(o.tag()) && s->sortingLayer != "Drag" &&
                         &o != look_.selectedPiece && IsPiece(o);
        item.lift = lift;
        if (world.size.x == 0 && world.size.y == 0) {
          // A sprite without a rectangle shows one local unit square.
          const float side = unitScale;
          item.box = {c.x - side * ctx.affine.k / 2, c.y - side * ctx.affine.k / 2, side * ctx.affine.k,
                      side * ctx.affine.k};
        }
      } else if (auto* img = dynamic_cast<const engine::Image*>(component.get())) {
        item.kind = ItemKind::Image;
        item.fill = std::clamp(img->fillAmount, 0.f, 1.f);
        // An image whose name starts with "Fill", directly under a slider, shows the slider's
        // value in place of its own fillAmount.
        if (auto* slider = o.parent() ? o.parent()->GetComponent<engine::Slider>() : nullptr;
            slider && o.name().rfind("Fill", 0) == 0) {
          // A slider from 0 to 50 standing at 20 fills 0.4; an empty or reversed range fills
          // nothing.
          const float range = slider->maxValue - slider->minValue;
          item.fill = range > 0 ? std::clamp((slider->value() - slider->minValue) / range, 0.f, 1.f) : 0;
          item.fillUp = slider->vertical;
        }
      } else if (dynamic_cast<const engine::Text*>(component.get())) {
        item.kind = ItemKind::Text;
      } else if (dynamic_cast<const engine::InputField*>(component.get())) {
        item.kind = ItemKind::InputField;
      } else if (dynamic_cast<const engine::Dropdown*>(component.get())) {
        item.kind = ItemKind::Dropdown;
      } else {
        continue;
      }
      // Wholly outside its viewport: neither drawn nor touchable.
      if (item.clipped && item.VisibleBox().Empty()) continue;
      items_.push_back(item);
    }
    // Children are visited even when this object's items were clipped away, since they may lie
    // inside the viewport themselves.
    for (std::size_t i = 0; i < o.childCount(); ++i) Visit(*o.GetChild(i), ctx);
  }

  // The key only goes up, and a higher layer brings its own order even if that is smaller: from
  // layer 0, order 5, a request for layer 1, order 2 gives (1, 2), and a later one for layer 0,
  // order 9 changes nothing.
  static void Raise(Context& ctx, const std::string& layer, int order) {
    const int l = LayerIndex(layer);
    if (l > ctx.layer || (l == ctx.layer && order > ctx.order)) {
      ctx.layer = l;
      ctx.order = order;
    }
  }

  engine::Scene& scene_;
  const UiLook& look_;
  float pixelsPerUnit_ = 1;
  std::set<std::string> heldTags_;
  std::map<const engine::GameObject*, engine::ScrollView*> contents_;
  std::vector<DrawItem> items_;
};

}  // namespace

// Boxes that do not meet give a size of zero, not a negative one: 0..10 and 20..30 have left 20
// and right 10, so the width is clamped to 0.
Box Box::Intersect(const Box& other) const {
  const float left = std::max(x, other.x), top = std::max(y, other.y);
  const float right = std::min(x + w, other.x + other.w), bottom = std::min(y + h, other.y + other.h);
  return {left, top, std::max(0.f, right - left), std::max(0.f, bottom - top)};
}

// The match is exact, and any other name, the empty one included, shares layer 0.
int LayerIndex(const std::string& layer) {
  if (layer == "Background") return -1;
  if (layer == "Foreground") return 1;
  if (layer == "Drag") return 2;
  if (layer == "Interface") return kInterfaceLayer;
  return 0;
}

// Judged by structure, not by name or tag: a sprite with a collider, directly under a parent that
// has a collider too.
bool IsPiece(const engine::GameObject& object) {
  return object.GetComponent<engine::SpriteRenderer>() && object.GetComponent<engine::Collider2D>() &&
         object.parent() && object.parent()->GetComponent<engine::Collider2D>();
}

// The items hold plain pointers to objects and components, so the list must not be used after the
// scene destroys any of them.
std::vector<DrawItem> BuildDrawList(engine::Scene& scene, const UiLook& look) {
  return Walker(scene, look).Run();
}

}  // namespace sdl
