// The tweens that move widget values: a slider's value and an object's opacity.
#include "platform/engine/game_object.h"
#include "platform/engine/tweens.h"
#include "platform/ui/widgets.h"

namespace engine {

float ReadOpacity(const GameObject& target) {
  if (auto* g = target.GetComponent<CanvasGroup>()) return g->alpha;
  if (auto* i = target.GetComponent<Image>()) return i->color.a;
  if (auto* t = target.GetComponent<Text>()) return t->color.a;
  if (auto* s = target.GetComponent<SpriteRenderer>()) return s->color.a;
  return 1;
}

void WriteOpacity(GameObject& target, float alpha) {
  if (auto* g = target.GetComponent<CanvasGroup>()) {
    g->alpha = alpha;
  } else if (auto* i = target.GetComponent<Image>()) {
    i->color.a = alpha;
  } else if (auto* t = target.GetComponent<Text>()) {
    t->color.a = alpha;
  } else if (auto* s = target.GetComponent<SpriteRenderer>()) {
    s->color.a = alpha;
  }
}

Tween& Tweens::SliderValue(Slider& slider, float to, float duration) {
  // The tween dies with the slider's object, so the slider outlives it.
  return Value(
      *slider.gameObject(), TweenKind::SliderValue, [&slider] { return slider.value(); },
      [&slider](float v) { slider.SetValue(v); }, to, duration);
}

Tween& Tweens::Fade(GameObject& target, float alpha, float duration) {
  return Value(
      target, TweenKind::Opacity, [&target] { return ReadOpacity(target); },
      [&target](float v) { WriteOpacity(target, v); }, alpha, duration);
}

}  // namespace engine
