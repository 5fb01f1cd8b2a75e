#include "platform/engine/tweens.h"

#include <algorithm>

#include "platform/engine/game_object.h"

namespace engine {

Tween& Tweens::Add(GameObject& target, TweenKind kind, Vec3 to, float duration) {
  auto tween = std::make_unique<Tween>();
  tween->target_ = &target;
  tween->kind_ = kind;
  tween->to_ = to;
  tween->duration_ = std::max(duration, 0.0f);
  // Reduced motion: what would travel or grow is where it goes at once (after its delay).
  if (instantMoves && kind != TweenKind::Opacity && kind != TweenKind::SliderValue) tween->duration_ = 0;
  // A tween of an object destroyed this frame never runs: its memory goes at the frame's end.
  tween->dead_ = target.destroyed();
  tweens_.push_back(std::move(tween));
  return *tweens_.back();
}

Tween& Tweens::MoveLocal(GameObject& target, Vec3 to, float duration) {
  return Add(target, TweenKind::LocalMove, to, duration);
}
Tween& Tweens::Scale(GameObject& target, Vec3 to, float duration) {
  return Add(target, TweenKind::Scale, to, duration);
}
Tween& Tweens::AnchorPos(GameObject& target, Vec2 to, float duration) {
  return Add(target, TweenKind::AnchoredPosition, {to.x, to.y, 0}, duration);
}
Tween& Tweens::Value(GameObject& target, TweenKind kind, std::function<float()> get,
                     std::function<void(float)> set, float to, float duration) {
  // The kind must be SliderValue or Opacity for the two functions to be used; Read and Write
  // ignore them for the other kinds.
  Tween& t = Add(target, kind, {to, 0, 0}, duration);
  t.get_ = std::move(get);
  t.set_ = std::move(set);
  return t;
}

int Tweens::Kill(const GameObject& target) {
  int killed = 0;
  for (auto& t : tweens_)
    if (!t->dead_ && t->target_ == &target) {
      // Erasing here would shift the list under Advance when a completion callback calls Kill.
      t->dead_ = true;
      ++killed;
    }
  return killed;
}

bool Tweens::IsTweening(const GameObject& target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](auto& t) { return !t->dead_ && t->target_ == &target; });
}

std::size_t Tweens::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->dead_; }));
}

Vec3 Tweens::Read(const Tween& t) {
  switch (t.kind_) {
    case TweenKind::LocalMove:
      return t.target_->localPosition;
    case TweenKind::Scale:
      return t.target_->localScale;
    case TweenKind::AnchoredPosition: {
      Vec2 p = t.target_->anchoredPosition();
      return {p.x, p.y, 0};
    }
    case TweenKind::SliderValue:
    case TweenKind::Opacity:
      return {t.get_(), 0, 0};
  }
  return {};
}

void Tweens::Write(Tween& t, Vec3 v) {
  switch (t.kind_) {
    case TweenKind::LocalMove:
      t.target_->localPosition = v;
      break;
    case TweenKind::Scale:
      t.target_->localScale = v;
      break;
    case TweenKind::AnchoredPosition:
      t.target_->SetAnchoredPosition({v.x, v.y});
      break;
    case TweenKind::SliderValue:
    case TweenKind::Opacity:
      t.set_(v.x);
      break;
  }
}

void Tweens::Advance(double gameSeconds, double realSeconds) {
  // Only the tweens that exist now take part; tweens started by a callback begin next
  // frame. A completion runs as soon as its tween ends, so a callback that kills or
  // destroys stops the tweens after it, as it would in any later frame.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween& t = *tweens_[i];
    if (t.dead_) continue;
    t.elapsed_ += static_cast<float>(t.realTime_ ? realSeconds : gameSeconds);
    if (t.elapsed_ < t.delay_) continue;
    // Reading the start only now lets a delayed tween continue from wherever earlier changes left
    // the value.
    if (!t.begun_) {
      t.begun_ = true;
      t.from_ = Read(t);
    }
    // Time past the delay counts at once: with delay 0.5, duration 1 and elapsed 0.75, the first
    // write is already at 0.25.
    const float linear = t.duration_ > 0 ? std::min((t.elapsed_ - t.delay_) / t.duration_, 1.0f) : 1.0f;
    // The end bypasses the easing curve, so the factor is exactly 1 whatever the curve returns
    // there.
    const float k = linear >= 1.0f ? 1.0f : Evaluate(t.ease_, linear);
    Write(t, t.from_ + (t.to_ - t.from_) * k);
    if (linear < 1.0f) continue;
    // Marked before the callback, so inside it IsTweening and Kill no longer count this tween.
    t.dead_ = true;
    if (auto done = std::move(t.onComplete_)) done();
  }
  std::erase_if(tweens_, [](auto& t) { return t->dead_; });
}

}  // namespace engine
