#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/layout.h"
#include "platform/engine/math.h"

namespace engine {

// Handlers added by code at run time. A copied widget starts without them: they are bound
// to the original's objects.
template <class... Args>
class RuntimeListeners {
 public:
  RuntimeListeners() = default;
  RuntimeListeners(const RuntimeListeners&) {}
  RuntimeListeners& operator=(const RuntimeListeners&) { return *this; }
  void Add(std::function<void(Args...)> fn) { list_.push_back(std::move(fn)); }
  void Clear() { list_.clear(); }
  std::size_t size() const { return list_.size(); }
  // Calls every handler; a copy is walked, so handlers may add or clear.
  void Invoke(Args... args) const {
    auto copy = list_;
    for (auto& fn : copy) fn(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> list_;
};

// How a label places its text inside its box.
enum class TextAlign : std::int32_t { Left = 0, Center = 1, Right = 2 };

// A text label.
class Text : public ComponentOf<Text> {
 public:
  std::string text;
  float fontSize = 32;
  Color color{1, 1, 1, 1};
  std::int32_t align = static_cast<std::int32_t>(TextAlign::Center);
  // Shrinks the font until the text fits the object's box.
  bool fitToBox = true;
  // A ring drawn round every letter (transparent: none), so small text reads on busy art.
  Color outline{0, 0, 0, 0};
  void VisitFields(FieldVisitor& v) override;
};

// A picture in the interface.
class Image : public ComponentOf<Image> {
 public:
  std::string sprite;
  Color color{1, 1, 1, 1};
  bool preserveAspect = false;
  // Part of the picture shown, 0..1 (progress fills).
  float fillAmount = 1;
  void VisitFields(FieldVisitor& v) override;
};

// Runs scene-set listener calls as a press of `from` runs its own (a key that does what a
// button does); `from` names the caller in warnings.
void RunSceneCalls(const std::vector<PersistentCall>& calls, const GameObject& from);

// A pressable button. Scene listeners come from the scene data; run-time listeners are
// added by code and are the only ones RemoveAllListeners removes.
class Button : public ComponentOf<Button> {
 public:
  Button() = default;
  // A copy keeps the scene listeners only: run-time listeners were bound by code to the original.
  Button(const Button& other)
      : ComponentOf<Button>(other), interactable(other.interactable), sceneListeners(other.sceneListeners) {}

  bool interactable = true;
  std::vector<PersistentCall> sceneListeners;

  void AddListener(std::function<void()> fn) { runtimeListeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { runtimeListeners_.clear(); }
  std::size_t runtimeListenerCount() const { return runtimeListeners_.size(); }

  // Whether a press would do anything now: active, enabled, interactable, and no
  // ancestor group switches interaction off.
  bool IsInteractable() const;
  // A player's press: selects the button's object, then runs the scene listeners and the
  // run-time listeners, in that order. Returns false when the button cannot be pressed.
  bool Press();

  void VisitFields(FieldVisitor& v) override;

 private:
  std::vector<std::function<void()>> runtimeListeners_;
};

// A bar whose value stays inside [minValue, maxValue].
class Slider : public ComponentOf<Slider> {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  // Fills from the bottom up instead of from the left.
  bool vertical = false;
  float value() const { return value_; }
  // Clamps (and rounds, with whole numbers) before storing; notifies when the value changes.
  void SetValue(float v);
  RuntimeListeners<float> onValueChanged;
  void VisitFields(FieldVisitor& v) override;

 private:
  float value_ = 0;
};

// A one-line text entry.
class InputField : public ComponentOf<InputField> {
 public:
  std::string placeholder;
  // Maximum number of characters (code points); 0 = unlimited.
  std::int32_t characterLimit = 0;
  bool interactable = true;
  const std::string& text() const { return text_; }
  // Replaces the text, cut to the character limit at a character boundary.
  void SetText(std::string_view text);
  // Typed input (already UTF-8); ignored when the field cannot be edited.
  void Type(std::string_view typed);
  void Backspace();
  // The player finished editing (enter, or focus left).
  void EndEdit();
  RuntimeListeners<const std::string&> onValueChanged, onEndEdit;
  void VisitFields(FieldVisitor& v) override;

 private:
  std::string text_;
};

// A list of options of which one is chosen.
class Dropdown : public ComponentOf<Dropdown> {
 public:
  std::vector<std::string> options;
  std::int32_t value() const { return value_; }
  // Clamps to the options; notifies when the choice changes.
  void SetValue(std::int32_t index);
  RuntimeListeners<std::int32_t> onValueChanged;
  void VisitFields(FieldVisitor& v) override;

 private:
  std::int32_t value_ = 0;
};

// Opacity and interaction of a whole subtree.
class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  void VisitFields(FieldVisitor& v) override;
};

// Lays out the active children in cells, row by row, with a fixed column count; the block
// of cells is centred horizontally inside the paddings.
class GridLayout : public ComponentOf<GridLayout, Layout> {
 public:
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  Vec2 spacing;
  Vec2 cellSize{100, 100};
  std::int32_t columns = 1;
  // Where the block of cells sits between the top and bottom paddings: 0 at the top, 1 in the
  // middle, 2 at the bottom (a board with few beds centred in its frame).
  std::int32_t alignVertical = 0;
  // Places every active child; children get the cell size.
  void Apply() override;
  // Places them only when a child was added, removed, moved, shown or hidden, the grid's size
  // or settings changed, or a cell no longer has the place and size the grid gave it.
  bool Refresh() override;
  // How many times the grid placed its children.
  std::int64_t layoutCount() const { return layoutCount_; }
  void VisitFields(FieldVisitor& v) override;

 private:
  // What the last Apply read and wrote; a copied grid starts without it.
  struct Placed {
    GameObject* cell;
    Vec2 anchor, size;
    float x, y;
  };
  struct Seen {
    Seen() = default;
    Seen(const Seen&) {}
    Seen& operator=(const Seen&) { return *this; }
    bool valid = false;
    std::uint64_t childrenVersion = 0;
    Vec2 size, spacing, cellSize;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    std::int32_t columns = 0, alignVertical = 0;
    std::vector<Placed> cells;
  };
  bool Changed() const;
  Seen seen_;
  std::int64_t layoutCount_ = 0;
};

// A sprite drawn in the world, ordered by layer, then order, then tree order.
class SpriteRenderer : public ComponentOf<SpriteRenderer> {
 public:
  std::string sprite;
  Color color{1, 1, 1, 1};
  std::string sortingLayer = "Default";
  std::int32_t sortingOrder = 0;
  void VisitFields(FieldVisitor& v) override;
};

// A subtree of widgets that may sort itself on its own layer.
class Canvas : public ComponentOf<Canvas> {
 public:
  bool overrideSorting = false;
  std::string sortingLayer = "Default";
  std::int32_t sortingOrder = 0;
  void VisitFields(FieldVisitor& v) override;
};

// Named animation states; the game plays them by name and the front end draws them.
class Animator : public ComponentOf<Animator> {
 public:
  std::vector<std::string> states;
  // How fast its looks play: 2 plays a float in half its usual time (a short-lived floater).
  float speed = 1;
  // How far its looks move: 0.5 lets a float rise half its usual height.
  float reach = 1;
  const std::string& currentState() const { return current_; }
  // Game time at which the current state was played; the front end animates from it.
  double playedAt = 0;
  // Plays a state by name; an unknown name is logged and ignored. Returns whether it played.
  bool Play(const std::string& state);
  std::int64_t playCount() const { return playCount_; }
  void VisitFields(FieldVisitor& v) override;

 private:
  std::string current_;
  std::int64_t playCount_ = 0;
};

}  // namespace engine
