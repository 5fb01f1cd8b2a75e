#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/easing.h"
#include "platform/engine/math.h"

namespace engine {

class GameObject;
class Slider;

// What a tween animates.
enum class TweenKind { LocalMove, Scale, AnchoredPosition, SliderValue, Opacity };

// One running animation. Configure it right after creating it; the reference is not kept.
class Tween {
 public:
  Tween& SetDelay(float seconds) {
    delay_ = seconds;
    return *this;
  }
  Tween& SetEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  // Runs on real time, so it keeps moving while the time scale is 0.
  Tween& SetRealTime(bool realTime = true) {
    realTime_ = realTime;
    return *this;
  }
  Tween& OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
  }

  GameObject* target() const { return target_; }
  TweenKind kind() const { return kind_; }

 private:
  friend class Tweens;
  GameObject* target_ = nullptr;
  TweenKind kind_ = TweenKind::LocalMove;
  // How slider-value and opacity tweens read and write their one number.
  std::function<float()> get_;
  std::function<void(float)> set_;
  Vec3 from_, to_;
  float duration_ = 0, delay_ = 0, elapsed_ = 0;
  Ease ease_ = Ease::OutQuad;
  bool realTime_ = false, begun_ = false, dead_ = false;
  std::function<void()> onComplete_;
};

// The tweening facility: values move from their current value to a target over a duration.
// The start value is read when the tween begins (after its delay).
class Tweens {
 public:
  // The player asked for reduced motion: moves and scales created from now on take no time (their
  // delay still counts); fades and bars keep theirs.
  bool instantMoves = false;
  Tween& MoveLocal(GameObject& target, Vec3 to, float duration);
  Tween& Scale(GameObject& target, Vec3 to, float duration);
  Tween& AnchorPos(GameObject& target, Vec2 to, float duration);
  // These two are widget tweens, defined with the widgets (platform/ui).
  Tween& SliderValue(Slider& slider, float to, float duration);
  // Fades the object's group opacity, else its image, text or sprite colour alpha.
  Tween& Fade(GameObject& target, float alpha, float duration);
  // Moves one number of `target` (read by `get`, written by `set`) to `to`.
  Tween& Value(GameObject& target, TweenKind kind, std::function<float()> get, std::function<void(float)> set,
               float to, float duration);

  // Stops every tween of the object without completing it; returns how many.
  int Kill(const GameObject& target);
  bool IsTweening(const GameObject& target) const;
  std::size_t ActiveCount() const;

  // Moves every tween on by the frame's game and real seconds; completion callbacks run
  // after the value reached its end. Tweens started by a callback begin next frame.
  void Advance(double gameSeconds, double realSeconds);

 private:
  Tween& Add(GameObject& target, TweenKind kind, Vec3 to, float duration);
  static Vec3 Read(const Tween& tween);
  static void Write(Tween& tween, Vec3 value);

  std::vector<std::unique_ptr<Tween>> tweens_;
};

// Opacity of an object as the fade tween sees it (defined with the widgets).
float ReadOpacity(const GameObject& target);
void WriteOpacity(GameObject& target, float alpha);

}  // namespace engine
