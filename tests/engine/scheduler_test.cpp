/*
 * Tests the clock and the scheduler first alone, then together through a scene. Clock turns real
 * frame time into scaled game time; Scheduler.Run takes a start and end for each of the two time
 * bases and fires the calls that fall due in between. Callbacks push names into a list, so the
 * tests can check count and order. The last tests go through a behaviour's Invoke calls, where
 * Step advances the clock and runs the scheduler.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/clock.h"
#include "platform/engine/scheduler.h"
#include "tests/engine/test_support.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ClockTest, TimeScale_ScalesGameTimeOnly_ZeroOrNegativePauses) {
  struct Case {
    float scale;
    double expectedGame;
  };
  // Each case advances 0.5 s of real time in two frames. At scale 2 that is 1.0 of game time with
  // a delta of 0.5; at -1 the scale reads back as no less than 0 and game time stands still, yet
  // frames are still counted.
  for (Case c : {Case{1, 0.5}, Case{2, 1.0}, Case{0.5f, 0.25}, Case{0, 0}, Case{-1, 0}}) {
    Clock clock;
    clock.SetTimeScale(c.scale);
    clock.Advance(0.25);
    clock.Advance(0.25);
    EXPECT_DOUBLE_EQ(clock.time(), c.expectedGame) << c.scale;
    EXPECT_DOUBLE_EQ(clock.deltaTime(), c.expectedGame / 2) << c.scale;
    EXPECT_DOUBLE_EQ(clock.realTime(), 0.5) << c.scale;
    EXPECT_GE(clock.timeScale(), 0) << c.scale;
    EXPECT_EQ(clock.frameCount(), 2);
  }
}

TEST(SchedulerTest, OneLongRun_FiresEveryDueTimeInOrder) {
  Scheduler s;
  std::vector<std::string> fired;
  s.Every(0.25, 0.25, [&] { fired.push_back("tick"); });
  s.After(0.6, [&] { fired.push_back("once"); });

  // The end of the span is inclusive, so the tick due at 1.0 fires. The one-shot is gone
  // afterwards and the repeating call stays pending.
  s.Run(0, 1, 0, 1);  // due 0.25, 0.5, 0.6, 0.75, 1.0
  EXPECT_THAT(fired, ElementsAre("tick", "tick", "once", "tick", "tick"));
  EXPECT_EQ(s.PendingCount(), 1u);
}

TEST(SchedulerTest, Repeating_RearmsFromItsDueTime_SoItNeverDrifts) {
  Scheduler s;
  int fired = 0;
  s.Every(1.0, 1.0, [&] { ++fired; });
  // Frames of 0.3 s overshoot every due time; re-arming from "now" would lose a call every few seconds.
  double t = 0;
  // Re-arming from the frame's end would fire at 1.2, 2.4, 3.6 and so on, which makes 8 calls in
  // 10.2 s instead of 10.
  for (int frame = 0; frame < 34; ++frame, t += 0.3) s.Run(t, t + 0.3, t, t + 0.3);
  EXPECT_EQ(fired, 10);  // at 1, 2, ..., 10 within 10.2 s
}

TEST(SchedulerTest, CallsScheduledFromACallback_WaitForTheNextRun) {
  Scheduler s;
  std::vector<std::string> fired;
  s.After(0.1, [&] {
    fired.push_back("outer");
    s.After(0, [&] { fired.push_back("inner"); });
    s.Every(
        0, 0.1, [&] { fired.push_back("inner-repeat"); }, nullptr, TimeBase::Real);
  });
  s.Run(0, 1, 0, 1);
  EXPECT_THAT(fired, ElementsAre("outer"));
  // An empty span is enough to fire what is already due. The repeat fires once here; counted from
  // the outer call's 0.1 it would have several calls to catch up on.
  s.Run(1, 1, 1, 1);
  EXPECT_THAT(fired, ElementsAre("outer", "inner", "inner-repeat"));
}

TEST(SchedulerTest, ZeroInterval_DoesNotHangTheFrame) {
  Scheduler s;
  int fired = 0;
  // Re-arming by zero leaves the due time where it was, so without some limit Run would never get
  // past it.
  s.Every(0, 0, [&] { ++fired; });
  s.Run(0, 1, 0, 1);
  EXPECT_GT(fired, 1);
  EXPECT_LE(fired, 1001);
}

TEST(SchedulerTest, Cancel_ByIdOwnerOrName_StopsExactlyThoseCalls) {
  // Owners are told apart by address, so the equal values do not matter.
  const int ownerA = 0, ownerB = 0;
  struct Case {
    const char* what;
    std::function<void(Scheduler&, Scheduler::CallId firstId)> cancel;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"nothing", [](Scheduler&, Scheduler::CallId) {}, {"a.x", "a.y", "b.x", "free"}},
      {"by id", [](Scheduler& s, Scheduler::CallId id) { s.Cancel(id); }, {"a.y", "b.x", "free"}},
      {"by owner", [&](Scheduler& s, Scheduler::CallId) { s.CancelOwner(&ownerA); }, {"b.x", "free"}},
      {"by owner and name",
       [&](Scheduler& s, Scheduler::CallId) { s.CancelOwner(&ownerA, "x"); },
       {"a.y", "b.x", "free"}},
      {"unknown id", [](Scheduler& s, Scheduler::CallId) { s.Cancel(9999); }, {"a.x", "a.y", "b.x", "free"}},
  };
  for (const Case& c : cases) {
    Scheduler s;
    std::vector<std::string> fired;
    // The name is captured by value because the parameter is gone by the time the call fires.
    auto note = [&](std::string what) { return [&fired, what] { fired.push_back(what); }; };
    Scheduler::CallId first = s.After(0.5, note("a.x"), &ownerA, TimeBase::Game, "x");
    // The interval of 10 lets this repeating call fire just once in the span 0 to 1. Being on real
    // time, it also shows that cancelling by owner reaches both time bases.
    s.Every(0.5, 10, note("a.y"), &ownerA, TimeBase::Real, "y");
    s.After(0.5, note("b.x"), &ownerB, TimeBase::Game, "x");
    s.After(0.5, note("free"));

    c.cancel(s, first);
    // Wherever a.x survives it is listed first, so the front of the list also tells whether the
    // first call is still pending.
    EXPECT_EQ(s.IsPending(first), c.expected.front() == "a.x") << c.what;
    s.Run(0, 1, 0, 1);
    // All four calls fall due at 0.5, so their order is left open.
    EXPECT_THAT(fired, ::testing::UnorderedElementsAreArray(c.expected)) << c.what;
  }
}

TEST(SchedulerTest, Repeating_CancelledFromItsOwnCallback_StopsAtOnce) {
  Scheduler s;
  int fired = 0;
  Scheduler::CallId id = 0;
  // The callback reads `id` by reference when Run fires it, after the assignment here. Cancelling
  // during the call must also stop the re-arm that would follow it.
  id = s.Every(0, 0.1, [&] {
    if (++fired == 3) s.Cancel(id);
  });
  s.Run(0, 1, 0, 1);
  EXPECT_EQ(fired, 3);
  EXPECT_FALSE(s.IsPending(id));
  EXPECT_EQ(s.PendingCount(), 0u);
}

// Game and real calls of one frame fire in the order they fall within the frame.
TEST(SchedulerSceneTest, GameAndRealCalls_FireInTheOrderTheyFallWithinTheFrame) {
  struct Case {
    float timeScale;
    double gameDelay, realDelay;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {0.5f, 0.25, 0.4, {"real", "game"}},  // game 0.25 comes at real 0.5
      {0.5f, 0.25, 0.6, {"game", "real"}},
      {2.0f, 1.0, 0.6, {"game", "real"}},  // game 1.0 comes at real 0.5
      {0.0f, 0.25, 0.4, {"real"}},         // paused game time
  };
  for (const Case& c : cases) {
    Services services;
    Scene scene(services);
    std::vector<std::string> fired;
    scene.clock().SetTimeScale(c.timeScale);
    scene.scheduler().After(c.gameDelay, [&] { fired.push_back("game"); });
    scene.scheduler().After(
        c.realDelay, [&] { fired.push_back("real"); }, nullptr, TimeBase::Real);
    // One long frame makes both calls due in the same Step. Comparing raw delays would fail: in
    // the first case 0.25 is less than 0.4, but at half speed the game call falls later in the
    // frame.
    scene.Step(1.0);
    EXPECT_EQ(fired, c.expected) << "scale " << c.timeScale << " game " << c.gameDelay << " real "
                                 << c.realDelay;
  }
}

using InvokeTest = SceneTest;

TEST_F(InvokeTest, Invoke_MeasuresFromWhenItWasAsked_OnItsOwnClock) {
  GameObject& o = Make("O");
  auto& r = AddRecorder(o, log);
  std::vector<std::string> fired;
  // Both calls are asked for at 0.5 on either clock, so each is due at 1.5 on its own. Measured
  // from zero, the real one would already have fired at 1.0.
  r.on["Start"] = [&] {
    r.Invoke(1.0, [&] { fired.push_back("game@" + std::to_string(scene.clock().realTime())); });
    r.Invoke(
        1.0, [&] { fired.push_back("real@" + std::to_string(scene.clock().realTime())); }, TimeBase::Real);
  };
  scene.Step(0.5);  // Start runs at game and real time 0.5
  scene.clock().SetTimeScale(0.5);
  scene.Step(0.5);  // game 0.75, real 1.0
  EXPECT_THAT(fired, IsEmpty());
  scene.Step(0.5);  // game 1.0, real 1.5
  EXPECT_THAT(fired, ElementsAre("real@1.500000"));
  scene.Step(0.5);
  scene.Step(0.5);  // game 1.5, real 2.5
  EXPECT_THAT(fired, ElementsAre("real@1.500000", "game@2.500000"));
}

TEST_F(InvokeTest, CancelInvoke_ByName_LeavesTheBehavioursOtherCalls) {
  GameObject& o = Make("O");
  auto& r = AddRecorder(o, log);
  scene.Begin();
  std::vector<std::string> fired;
  r.InvokeRepeating(
      0.1, 0.1, [&] { fired.push_back("blink"); }, TimeBase::Game, "blink");
  r.Invoke(
      0.15, [&] { fired.push_back("hop"); }, TimeBase::Game, "hop");
  EXPECT_TRUE(r.IsInvoking("blink"));

  r.CancelInvoke("blink");
  EXPECT_FALSE(r.IsInvoking("blink"));
  EXPECT_TRUE(r.IsInvoking("hop"));
  // Passes both 0.1 and 0.15, so a blink that survived the cancel would show up next to the hop.
  scene.Step(0.2);
  EXPECT_THAT(fired, ElementsAre("hop"));

  r.InvokeRepeating(
      0.1, 0.1, [&] { fired.push_back("blink"); }, TimeBase::Game, "blink");
  // Without a name it drops all of the behaviour's calls. The hop fired once and does not return.
  r.CancelInvoke();
  scene.Step(1.0);
  EXPECT_THAT(fired, ElementsAre("hop"));
}

}  // namespace
}  // namespace engine::testing
