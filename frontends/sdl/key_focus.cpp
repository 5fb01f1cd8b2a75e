/*
 * Works out the order of reachable buttons afresh from the draw list on each call, so the only
 * thing remembered between calls is the focused button. Move and Validate look that button up in
 * the new order. Press does not look at the draw list, so Validate has to run after a rebuild for
 * a button that has since been covered to lose the focus first.
 */
#include "frontends/sdl/key_focus.h"

#include <algorithm>
#include <cmath>

#include "frontends/sdl/pointer_input.h"
#include "platform/ui/widgets.h"

namespace sdl {
namespace {

// Buttons whose middles lie closer than this (logical pixels) in height share a row.
constexpr float kRowTolerance = 12;

struct Reachable {
  const engine::GameObject* button;
  engine::Vec2 middle;
};

}  // namespace

std::vector<const engine::GameObject*> FocusableButtons(const std::vector<DrawItem>& items) {
  std::vector<Reachable> found;
  for (const DrawItem& item : items) {
    if (item.kind != ItemKind::Image || !item.button || item.object != item.button || item.alpha <= 0.01f)
      continue;
    const auto* button = item.button->GetComponent<engine::Button>();
    if (!button || !button->IsInteractable()) continue;
    const Box shown = item.VisibleBox();
    if (shown.Empty()) continue;
    const engine::Vec2 middle = shown.Center();
    // Hit-tests the middle of the visible part. Comparing the owning button, not the item, lets a
    // label drawn on top of the button's own picture count as the button.
    const DrawItem* top = WidgetAt(items, middle);
    if (!top || top->button != item.button) continue;
    // A button with several pictures is listed once, at the place of the first that passes.
    if (std::none_of(found.begin(), found.end(), [&](const Reachable& r) { return r.button == item.button; }))
      found.push_back({item.button, middle});
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Reachable& a, const Reachable& b) { return a.middle.y < b.middle.y; });
  // Rows: a button within the tolerance of the row's first one joins it; each row from the left.
  std::vector<const engine::GameObject*> order;
  // Needs the sort by height above. Distance is measured from the row's first button, not the
  // previous one: middles at 100, 108 and 115 give a row of 100 and 108, and 115 starts the next,
  // being 15 below 100.
  for (std::size_t start = 0; start < found.size();) {
    std::size_t end = start + 1;
    while (end < found.size() && found[end].middle.y - found[start].middle.y <= kRowTolerance) ++end;
    std::stable_sort(found.begin() + static_cast<std::ptrdiff_t>(start),
                     found.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Reachable& a, const Reachable& b) { return a.middle.x < b.middle.x; });
    for (std::size_t i = start; i < end; ++i) order.push_back(found[i].button);
    start = end;
  }
  return order;
}

bool KeyFocus::Move(const std::vector<DrawItem>& items, bool forward) {
  const auto order = FocusableButtons(items);
  if (order.empty()) {
    focused_ = {};
    return false;
  }
  const auto at = std::find(order.begin(), order.end(), focused_.get());
  std::size_t next = 0;
  // Reached with no focus and also when the focused button has dropped out of the order.
  if (at == order.end()) {
    next = forward ? 0 : order.size() - 1;
  } else {
    const std::size_t i = static_cast<std::size_t>(at - order.begin());
    // Adding size - 1 steps back without going below zero in unsigned arithmetic: from 0 of 3
    // buttons, (0 + 2) % 3 gives 2, the last.
    next = forward ? (i + 1) % order.size() : (i + order.size() - 1) % order.size();
  }
  focused_ = order[next]->handle();
  return true;
}

bool KeyFocus::Press() {
  engine::GameObject* focused = focused_.get();
  auto* button = focused ? focused->GetComponent<engine::Button>() : nullptr;
  return button && button->Press();
}

void KeyFocus::Validate(const std::vector<DrawItem>& items) {
  if (!focused_) return;
  const auto order = FocusableButtons(items);
  if (std::find(order.begin(), order.end(), focused_.get()) == order.end()) focused_ = {};
}

}  // namespace sdl
