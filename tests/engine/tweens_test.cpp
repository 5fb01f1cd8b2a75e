/*
 * Drives easing curves and tweens with hand-picked time steps and reads the animated quantity back
 * from the object, so each expected value can be worked out on paper. Most tests own a bare Tweens
 * and pass the same step for both arguments of Advance, which keeps the two time lines equal. The
 * last two go through a scene instead, where Step and the clock's time scale pull those time lines
 * apart. A table of start and read functions puts several kinds of tween through one scenario,
 * after a helper has set their quantities to 0.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/easing.h"
#include "platform/engine/tweens.h"
#include "platform/ui/widgets.h"
#include "tests/engine/test_support.h"

namespace engine::testing {
namespace {

TEST(EasingTest, EveryCurve_StartsAtZero_EndsAtOne) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                 Ease::InOutCubic, Ease::InBack, Ease::OutBack, Ease::InOutSine}) {
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6) << static_cast<int>(e);
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6) << static_cast<int>(e);
  }
}

// The in-out curves are sampled on both sides of the middle because each half has its own formula.
// InOutQuad gives 2 * 0.25^2 = 0.125 in the first half and 1 - 2 * 0.25^2 = 0.875 in the second;
// InOutCubic gives 4 * 0.25^3 = 0.0625 and its mirror 0.9375.
TEST(EasingTest, Curves_HaveTheirShape) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  for (Case c : {Case{Ease::InQuad, 0.5f, 0.25f}, Case{Ease::OutQuad, 0.5f, 0.75f},
                 Case{Ease::InOutQuad, 0.25f, 0.125f}, Case{Ease::InOutQuad, 0.75f, 0.875f},
                 Case{Ease::InCubic, 0.5f, 0.125f}, Case{Ease::OutCubic, 0.5f, 0.875f},
                 Case{Ease::InOutCubic, 0.25f, 0.0625f}, Case{Ease::InOutCubic, 0.75f, 0.9375f},
                 Case{Ease::InOutSine, 0.5f, 0.5f}}) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5) << static_cast<int>(c.ease) << " at " << c.t;
  }
  // Only the side of the range is checked, so the amount of pull-back or overshoot can be tuned
  // without breaking this.
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0);   // pulls back first
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1);  // overshoots before settling
}

// One animated quantity of an object, for a table of tween kinds.
struct KindCase {
  const char* name;
  float to;
  // Returns the tween so the caller can chain the ease and the callback; every entry uses a
  // duration of 1.
  std::function<Tween&(Tweens&, GameObject&, float to)> start;  // animates the quantity from 0
  std::function<float(const GameObject&)> read;
};

// The slider lookup is captured by value because the returned functions outlive this call and its
// locals.
std::vector<KindCase> Kinds() {
  auto slider = [](const GameObject& o) { return o.GetComponent<Slider>(); };
  return {
      {"move", 10,
       [](Tweens& t, GameObject& o, float to) -> Tween& {
         return t.MoveLocal(o, {to, 0, 0}, 1);
       },
       [](const GameObject& o) { return o.localPosition.x; }},
      {"scale", 10,
       [](Tweens& t, GameObject& o, float to) -> Tween& {
         // Only x travels: y and z are given the 1 they already hold after Zero.
         return t.Scale(o, {to, 1, 1}, 1);
       },
       [](const GameObject& o) { return o.localScale.x; }},
      {"anchored", 10,
       [](Tweens& t, GameObject& o, float to) -> Tween& {
         return t.AnchorPos(o, {0, to}, 1);
       },
       [](const GameObject& o) { return o.anchoredPosition().y; }},
      {"slider", 10,
       [slider](Tweens& t, GameObject& o, float to) -> Tween& { return t.SliderValue(*slider(o), to, 1); },
       [slider](const GameObject& o) { return slider(o)->value(); }},
      {"fade", 1, [](Tweens& t, GameObject& o, float to) -> Tween& { return t.Fade(o, to, 1); },
       [](const GameObject& o) { return o.GetComponent<CanvasGroup>()->alpha; }},
  };
}

// An object whose every quantity starts at 0.
void Zero(GameObject& o) {
  o.localScale = {0, 1, 1};
  auto& s = o.AddComponent<Slider>();
  // A slider clamps to its range, so the maximum has to lie above the target of 10 or the tween
  // would stop short of it.
  s.maxValue = 100;
  o.AddComponent<CanvasGroup>().alpha = 0;
}

// The steps add up to 1.1 against a duration of 1, so the second one overshoots. The exact
// comparison after it shows that the value lands on the target and not at 11 for a target of 10.
// The third Advance would expose a finished tween that is still kept and completes again.
TEST(TweensTest, EveryKind_MovesOverItsDuration_AndCompletesOnceAtTheEnd) {
  for (const KindCase& k : Kinds()) {
    GameObject o("O");
    Zero(o);
    Tweens tweens;
    int completed = 0;
    k.start(tweens, o, k.to).SetEase(Ease::Linear).OnComplete([&] { ++completed; });

    tweens.Advance(0.5, 0.5);
    EXPECT_NEAR(k.read(o), k.to / 2, 1e-4) << k.name;
    EXPECT_EQ(completed, 0) << k.name;
    tweens.Advance(0.6, 0.6);
    EXPECT_EQ(k.read(o), k.to) << k.name;
    EXPECT_EQ(completed, 1) << k.name;
    EXPECT_FALSE(tweens.IsTweening(o)) << k.name;
    tweens.Advance(1, 1);
    EXPECT_EQ(completed, 1) << k.name;
  }
}

// The target has two components while the position has three: z must stay at 3 and not be reset to
// 0.
TEST(TweensTest, AnchoredPosition_KeepsDepth) {
  GameObject o("O");
  o.localPosition = {0, 0, 3};
  Tweens tweens;
  tweens.AnchorPos(o, {4, 8}, 1);
  tweens.Advance(1, 1);
  EXPECT_EQ(o.localPosition, (Vec3{4, 8, 3}));
}

// Halfway, OutQuad has covered 1 - 0.5^2 = 0.75 of the way, hence 75; a linear default would give
// 50.
TEST(TweensTest, DefaultEase_IsOutQuad) {
  GameObject o("O");
  Tweens tweens;
  tweens.MoveLocal(o, {100, 0, 0}, 1);
  tweens.Advance(0.5, 0.5);
  EXPECT_NEAR(o.localPosition.x, 75, 1e-3);
}

// Two steps of 0.25 use up the delay of 0.5, and the start is read then as 4. Half the duration
// later the value is 4 + (10 - 4) * 0.5 = 7. A start read when the tween was created would give 5.
TEST(TweensTest, StartValue_IsReadWhenTheDelayEnds) {
  GameObject o("O");
  Tweens tweens;
  tweens.MoveLocal(o, {10, 0, 0}, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  tweens.Advance(0.25, 0.25);
  EXPECT_EQ(o.localPosition.x, 0);  // still waiting
  o.localPosition.x = 4;            // moved by something else before the tween begins
  tweens.Advance(0.25, 0.25);
  tweens.Advance(0.5, 0.5);
  EXPECT_NEAR(o.localPosition.x, 7, 1e-4);
}

TEST(TweensTest, ZeroDuration_CompletesOnTheNextAdvance) {
  GameObject o("O");
  Tweens tweens;
  int completed = 0;
  // Completion has to wait for an Advance: the callback is chained onto the returned tween, so it
  // is not yet set while Scale itself runs.
  tweens.Scale(o, {3, 3, 3}, 0).OnComplete([&] { ++completed; });
  EXPECT_EQ(completed, 0);
  tweens.Advance(0.016, 0.016);
  EXPECT_EQ(o.localScale, (Vec3{3, 3, 3}));
  EXPECT_EQ(completed, 1);
}

// Object a has nothing on it that could be faded, yet its fade tween still counts towards the two
// that Kill reports.
TEST(TweensTest, Kill_StopsOnlyThatObjectsTweens_WithoutCompletion) {
  GameObject a("A"), b("B");
  Tweens tweens;
  int completed = 0;
  tweens.MoveLocal(a, {10, 0, 0}, 1).OnComplete([&] { ++completed; });
  tweens.Fade(a, 0, 1).OnComplete([&] { ++completed; });
  tweens.MoveLocal(b, {10, 0, 0}, 1).OnComplete([&] { ++completed; });
  tweens.Advance(0.5, 0.5);
  const float stoppedAt = a.localPosition.x;

  EXPECT_EQ(tweens.Kill(a), 2);
  EXPECT_FALSE(tweens.IsTweening(a));
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  tweens.Advance(1, 1);
  EXPECT_EQ(a.localPosition.x, stoppedAt);
  EXPECT_EQ(b.localPosition.x, 10);
  // The one completion is b's; a killed tween stays silent even after its duration has passed.
  EXPECT_EQ(completed, 1);
}

// The first tween ends with 0.5 of the step left over. The new one must not consume that, so x is
// still 10 after the first Advance and reaches 5 halfway through its own duration. The callback
// also adds a tween while Advance is still at work, which it has to tolerate.
TEST(TweensTest, TweenStartedByACompletion_BeginsNextAdvance) {
  GameObject o("O");
  Tweens tweens;
  tweens.MoveLocal(o, {10, 0, 0}, 0.5f).OnComplete([&] {
    tweens.MoveLocal(o, {0, 0, 0}, 0.5f).SetEase(Ease::Linear);
  });
  tweens.Advance(1, 1);
  EXPECT_EQ(o.localPosition.x, 10);
  tweens.Advance(0.25, 0.25);
  EXPECT_NEAR(o.localPosition.x, 5, 1e-4);
}

// Each opacity starts at 1, so halfway to 0.2 it is 1 - 0.8 * 0.5 = 0.6. ReadOpacity has to choose
// the same source as Fade, otherwise a fade would start from a value that it does not write.
TEST(TweensTest, Fade_PrefersTheGroup_ElseTheWidgetColour) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> add;
    std::function<float(const GameObject&)> alpha;
  };
  const std::vector<Case> cases = {
      {"group over image",
       [](GameObject& o) {
         o.AddComponent<Image>();
         o.AddComponent<CanvasGroup>();
       },
       [](const GameObject& o) { return o.GetComponent<CanvasGroup>()->alpha; }},
      {"image", [](GameObject& o) { o.AddComponent<Image>(); },
       [](const GameObject& o) { return o.GetComponent<Image>()->color.a; }},
      {"text", [](GameObject& o) { o.AddComponent<Text>(); },
       [](const GameObject& o) { return o.GetComponent<Text>()->color.a; }},
      {"sprite", [](GameObject& o) { o.AddComponent<SpriteRenderer>(); },
       [](const GameObject& o) { return o.GetComponent<SpriteRenderer>()->color.a; }},
  };
  for (const Case& c : cases) {
    GameObject o("O");
    c.add(o);
    Tweens tweens;
    tweens.Fade(o, 0.2f, 1).SetEase(Ease::Linear);
    tweens.Advance(0.5, 0.5);
    EXPECT_NEAR(c.alpha(o), 0.6f, 1e-5) << c.name;
    EXPECT_NEAR(ReadOpacity(o), 0.6f, 1e-5) << c.name;
  }
}

using TweenSceneTest = SceneTest;

// The game tween gets 0.25 + 0 + 0.5 = 0.75 of its second and ends at 7.5. The real-time one gets
// 0.75 by the end of the pause and 1.25 in all, so it finishes at 10.
TEST_F(TweenSceneTest, PausedGameTime_FreezesGameTweens_RealTweensGoOn) {
  GameObject& game = Make("Game");
  GameObject& real = Make("Real");
  scene.tweens().MoveLocal(game, {10, 0, 0}, 1).SetEase(Ease::Linear);
  scene.tweens().MoveLocal(real, {10, 0, 0}, 1).SetEase(Ease::Linear).SetRealTime();
  scene.Step(0.25);
  scene.clock().SetTimeScale(0);
  scene.Step(0.5);
  EXPECT_NEAR(game.localPosition.x, 2.5f, 1e-4);
  EXPECT_NEAR(real.localPosition.x, 7.5f, 1e-4);

  scene.clock().SetTimeScale(1);
  scene.Step(0.5);
  EXPECT_NEAR(game.localPosition.x, 7.5f, 1e-4);
  EXPECT_EQ(real.localPosition.x, 10);
}

TEST_F(TweenSceneTest, PausedGameTime_HoldsADelayedTween) {
  GameObject& o = Make("O");
  scene.clock().SetTimeScale(0);
  scene.tweens().MoveLocal(o, {10, 0, 0}, 0.1f).SetDelay(0.1f);
  // Ten steps pass a full second, well over the 0.2 that delay and duration need together. The
  // delay therefore counts game time too, and a waiting tween still reports as tweening.
  for (int i = 0; i < 10; ++i) scene.Step(0.1);
  EXPECT_EQ(o.localPosition.x, 0);
  EXPECT_TRUE(scene.tweens().IsTweening(o));
}

}  // namespace
}  // namespace engine::testing
