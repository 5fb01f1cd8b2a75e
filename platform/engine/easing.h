#pragma once

namespace engine {

// Easing curves of tweens. OutQuad is the default of every tween.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutSine
};

// Eased progress for linear progress `t` in 0..1 (may leave 0..1 for the Back curves).
float Evaluate(Ease ease, float t);

}  // namespace engine
