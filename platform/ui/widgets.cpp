/*
 * Implements the behaviour of the interface components: clicks, value changes, grid layout,
 * animator states and the fields each exposes to a visitor. The value setters first bring the
 * input into range, then store it and notify listeners only if it differs from the current value.
 * Fields with such a setter are visited through a local copy and written back through it, so
 * loaded data obeys the same rules. GridLayout remembers what it last placed, which lets Refresh
 * skip the work when nothing has moved.
 */
#include "platform/ui/widgets.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/app/portable_numbers.h"
#include "platform/engine/scene.h"
#include "platform/engine/utf8.h"

namespace engine {

void Text::VisitFields(FieldVisitor& v) {
  v.Field("text", text);
  v.Field("fontSize", fontSize);
  v.Field("color", color);
  v.Field("align", align);
  v.Field("fitToBox", fitToBox);
  v.Field("outline", outline);
}

void Image::VisitFields(FieldVisitor& v) {
  v.Field("sprite", sprite);
  v.Field("color", color);
  v.Field("preserveAspect", preserveAspect);
  v.Field("fillAmount", fillAmount);
}

// Runs the calls in list order. An entry whose target is gone is skipped silently, and one naming
// an unknown method is logged, so neither stops the rest. The target is tested just before its own
// call, because an earlier call may have destroyed it.
void RunSceneCalls(const std::vector<PersistentCall>& calls, const GameObject& from) {
  for (const PersistentCall& call : calls) {
    if (!call.target || call.target->destroyed()) continue;
    // The object itself is not one of its components, so it is handled apart; only SetActive with
    // a bool has an effect.
    if (call.component == "GameObject") {
      if (call.method == "SetActive" && std::holds_alternative<bool>(call.arg))
        call.target->SetActive(std::get<bool>(call.arg));
      continue;
    }
    Component* c = call.target->GetComponentByType(call.component);
    MethodTable methods;
    // A missing component leaves the table empty, so the lookup below fails and one warning covers
    // both cases.
    if (c) c->Methods(methods);
    if (const auto* m = methods.Find(call.method)) {
      (*m)(call.arg);
    } else {
      spdlog::warn("button {}: no method {}.{} on {}", from.Path(), call.component, call.method,
                   call.target->Path());
    }
  }
}

bool Button::IsInteractable() const {
  GameObject* o = gameObject();
  if (!interactable || !enabled || !o || o->destroyed() || !o->activeInHierarchy()) return false;
  // Starts at the button's own object and climbs to the root. One enabled, non-interactable group
  // anywhere on the way blocks the button, whatever the groups nearer to it say.
  for (GameObject* a = o; a; a = a->parent())
    if (auto* g = a->GetComponent<CanvasGroup>(); g && g->enabled && !g->interactable) return false;
  return true;
}

bool Button::Press() {
  if (!IsInteractable()) return false;
  // Selected before the listeners run, so a listener that selects something else has the last
  // word.
  scene().SetSelected(gameObject());
  // Copies: a listener may change the lists (a refresh that rebinds the button).
  auto sceneCalls = sceneListeners;
  auto runtimeCalls = runtimeListeners_;
  RunSceneCalls(sceneCalls, *gameObject());
  for (auto& fn : runtimeCalls) fn();
  return true;
}

void Button::VisitFields(FieldVisitor& v) {
  v.Field("interactable", interactable);
  v.Field("onClick", sceneListeners);
}

// Accepts bounds in either order. With bounds 0.5 and 3.7 and whole numbers on, 3.7 rounds to 4
// and is brought back to 3.
void Slider::SetValue(float v) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // Must precede the clamp, which lets NaN through; NaN also never equals itself, so each call
  // would notify again.
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  // Rounding may step past a bound that is not whole; the nearest whole number inside wins.
  if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
  if (v == value_) return;
  // Stored before the listeners run, so one that sets the same value again returns early instead
  // of recursing.
  value_ = v;
  onValueChanged.Invoke(value_);
}

void Slider::VisitFields(FieldVisitor& v) {
  v.Field("minValue", minValue);
  v.Field("maxValue", maxValue);
  v.Field("wholeNumbers", wholeNumbers);
  v.Field("vertical", vertical);
  // The bounds are visited first, so a loaded value is clamped to the loaded bounds and not to the
  // previous ones.
  float value = value_;
  v.Field("value", value);
  if (value != value_) SetValue(value);
}

void InputField::SetText(std::string_view text) {
  // A limit of 0 or less means no limit. The copy is needed because Backspace passes a view into
  // text_, which is replaced below.
  std::string next(characterLimit > 0
                       ? text.substr(0, Utf8PrefixBytes(text, static_cast<std::size_t>(characterLimit)))
                       : text);
  if (next == text_) return;
  text_ = std::move(next);
  onValueChanged.Invoke(text_);
}

void InputField::Type(std::string_view typed) {
  if (!interactable) return;
  SetText(text_ + std::string(typed));
}

void InputField::Backspace() {
  if (!interactable || text_.empty()) return;
  // Steps back over UTF-8 continuation bytes (10xxxxxx) to the character's first byte. For "aé",
  // bytes 61 C3 A9, cut goes from 2 to 1 and "a" remains.
  std::size_t cut = text_.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
  SetText(std::string_view(text_).substr(0, cut));
}

void InputField::EndEdit() { onEndEdit.Invoke(text_); }

void InputField::VisitFields(FieldVisitor& v) {
  v.Field("placeholder", placeholder);
  v.Field("characterLimit", characterLimit);
  v.Field("interactable", interactable);
  // Visited after characterLimit, so loaded text is cut to the loaded limit.
  std::string text = text_;
  v.Field("text", text);
  if (text != text_) SetText(text);
}

void Dropdown::SetValue(std::int32_t index) {
  // With no options the only index is 0; with three, an index of 5 becomes 2.
  const std::int32_t last = std::max<std::int32_t>(0, static_cast<std::int32_t>(options.size()) - 1);
  index = std::clamp(index, 0, last);
  if (index == value_) return;
  value_ = index;
  onValueChanged.Invoke(value_);
}

void Dropdown::VisitFields(FieldVisitor& v) {
  v.Field("options", options);
  std::int32_t value = value_;
  v.Field("value", value);
  if (value != value_) SetValue(value);
}

void CanvasGroup::VisitFields(FieldVisitor& v) {
  v.Field("alpha", alpha);
  v.Field("interactable", interactable);
}

// Fills rows from left to right and downwards with the active children, centring the block between
// the side paddings. In an object 500 wide without padding, three cells 100 wide with spacing 10
// form a block of 320, so left is -160 and the cell centres lie at -110, 0 and 110.
void GridLayout::Apply() {
  GameObject* o = gameObject();
  // At least one column, since the count divides the index below.
  const std::int32_t cols = std::max<std::int32_t>(columns, 1);
  std::vector<GameObject*> cells;
  for (GameObject* child : o->Children())
    if (child->activeSelf()) cells.push_back(child);
  // Fewer cells than columns make a narrower block, so a single short row is centred too.
  const std::int32_t used = std::min<std::int32_t>(cols, static_cast<std::int32_t>(cells.size()));
  const float blockWidth = used * cellSize.x + std::max(used - 1, 0) * spacing.x;
  const float innerWidth = o->size.x - paddingLeft - paddingRight;
  // Left edge and top edge of the block, relative to the object's centre.
  const float left = -o->size.x / 2 + paddingLeft + (innerWidth - blockWidth) / 2;
  const float top = o->size.y / 2 - paddingTop;
  seen_.cells.clear();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto col = static_cast<std::int32_t>(i) % cols, row = static_cast<std::int32_t>(i) / cols;
    GameObject* cell = cells[i];
    cell->anchor = {0.5f, 0.5f};
    cell->size = cellSize;
    cell->localPosition = {left + col * (cellSize.x + spacing.x) + cellSize.x / 2,
                           top - row * (cellSize.y + spacing.y) - cellSize.y / 2, cell->localPosition.z};
    // Records the values just written, so a cell moved or resized by other code shows up in
    // Changed.
    seen_.cells.push_back({cell, cell->anchor, cell->size, cell->localPosition.x, cell->localPosition.y});
  }
  seen_.valid = true;
  seen_.childrenVersion = o->childrenVersion();
  seen_.size = o->size;
  seen_.spacing = spacing;
  seen_.cellSize = cellSize;
  seen_.paddingLeft = paddingLeft;
  seen_.paddingRight = paddingRight;
  seen_.paddingTop = paddingTop;
  seen_.columns = columns;
  ++layoutCount_;
}

namespace {

// Bit for bit, so that a NaN always counts as a change and -0 differs from 0, as writing them
// again would make a difference.
bool Same(float a, float b) { return portable::FloatBits(a) == portable::FloatBits(b); }
bool Same(Vec2 a, Vec2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }

}  // namespace

bool GridLayout::Changed() const {
  const GameObject* o = gameObject();
  // The version first: a cell removed since (even destroyed) is never looked at.
  if (!seen_.valid || seen_.childrenVersion != o->childrenVersion()) return true;
  if (!Same(seen_.size, o->size) || !Same(seen_.spacing, spacing) || !Same(seen_.cellSize, cellSize) ||
      !Same(seen_.paddingLeft, paddingLeft) || !Same(seen_.paddingRight, paddingRight) ||
      !Same(seen_.paddingTop, paddingTop) || seen_.columns != columns)
    return true;
  for (const Placed& p : seen_.cells)
    if (!Same(p.cell->anchor, p.anchor) || !Same(p.cell->size, p.size) ||
        !Same(p.cell->localPosition.x, p.x) || !Same(p.cell->localPosition.y, p.y))
      return true;
  return false;
}

// Returns whether the cells were placed again.
bool GridLayout::Refresh() {
  if (!Changed()) return false;
  Apply();
  return true;
}

void GridLayout::VisitFields(FieldVisitor& v) {
  v.Field("paddingLeft", paddingLeft);
  v.Field("paddingRight", paddingRight);
  v.Field("paddingTop", paddingTop);
  v.Field("paddingBottom", paddingBottom);
  v.Field("spacing", spacing);
  v.Field("cellSize", cellSize);
  v.Field("columns", columns);
}

void SpriteRenderer::VisitFields(FieldVisitor& v) {
  v.Field("sprite", sprite);
  v.Field("color", color);
  v.Field("sortingLayer", sortingLayer);
  v.Field("sortingOrder", sortingOrder);
}

void Canvas::VisitFields(FieldVisitor& v) {
  v.Field("overrideSorting", overrideSorting);
  v.Field("sortingLayer", sortingLayer);
  v.Field("sortingOrder", sortingOrder);
}

// An unknown state changes nothing: the current state, its start time and the count all stay.
bool Animator::Play(const std::string& state) {
  if (std::find(states.begin(), states.end(), state) == states.end()) {
    spdlog::warn("animator {}: no state \"{}\"", gameObject() ? gameObject()->Path() : "", state);
    return false;
  }
  current_ = state;
  playedAt = gameObject() && gameObject()->scene() ? gameObject()->scene()->clock().time() : 0;
  // Rises even when the same state is played again, which tells a restart from no change.
  ++playCount_;
  return true;
}

void Animator::VisitFields(FieldVisitor& v) { v.Field("states", states); }

}  // namespace engine
