/*
 * Checks how published events reach their subscribers, and how handles to destroyed objects read.
 * Publish runs the handlers before it returns, so a test can inspect `heard` straight after it
 * without stepping a frame. Subscriptions belong to a component and end with its object, which is
 * why the listeners here are Recorders on real scene objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/test_support.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

struct Ping {
  int n;
};
struct Pong {};

class EventsTest : public SceneTest {
 protected:
  Recorder& Listener(const std::string& name) { return AddRecorder(Make(name), log); }
  std::vector<std::string> heard;
};

TEST_F(EventsTest, EveryListenerHearsInTheOrderItSubscribedAndOnlyItsType) {
  Recorder& a = Listener("a");
  Recorder& b = Listener("b");
  // Subscribes b first although a was created first, so the expected order can only come from
  // subscription.
  b.Subscribe<Ping>([&](const Ping& p) { heard.push_back("b" + std::to_string(p.n)); });
  a.Subscribe<Ping>([&](const Ping& p) { heard.push_back("a" + std::to_string(p.n)); });
  a.Subscribe<Pong>([&](const Pong&) { heard.push_back("pong"); });
  scene.events().Publish(Ping{1});
  scene.events().Publish(Ping{2});
  EXPECT_THAT(heard, ElementsAre("b1", "a1", "b2", "a2"));
}

TEST_F(EventsTest, ADestroyedListenerHearsNothingMore_EvenWhenDestroyedByAnEarlierHandler) {
  Recorder& a = Listener("a");
  Recorder& b = Listener("b");
  GameObject* bObject = b.gameObject();
  a.Subscribe<Ping>([&](const Ping& p) {
    heard.push_back("a");
    // Destroys b while this event is still being delivered, before its turn comes.
    if (p.n == 1) scene.Destroy(*bObject);
  });
  b.Subscribe<Ping>([&](const Ping&) { heard.push_back("b"); });
  scene.events().Publish(Ping{1});
  scene.Step(0.016);  // frees b
  scene.events().Publish(Ping{2});
  EXPECT_THAT(heard, ElementsAre("a", "a"));
  // The subscription of b is removed, not merely skipped.
  EXPECT_EQ(scene.events().SubscriberCount<Ping>(), 1u);
}

TEST_F(EventsTest, AHandlerMayPublishAndSubscribe_TheNewListenerHearsTheNextEvent) {
  Recorder& a = Listener("a");
  Recorder& late = Listener("late");
  a.Subscribe<Ping>([&](const Ping& p) {
    heard.push_back("a" + std::to_string(p.n));
    if (p.n == 1) {
      // Adds to the listeners of Ping while a Ping is being delivered. The newcomer misses Ping 1
      // and first hears Ping 2.
      late.Subscribe<Ping>([&](const Ping& q) { heard.push_back("late" + std::to_string(q.n)); });
      scene.events().Publish(Pong{});
    }
  });
  a.Subscribe<Pong>([&](const Pong&) { heard.push_back("pong"); });
  scene.events().Publish(Ping{1});
  scene.events().Publish(Ping{2});
  EXPECT_THAT(heard, ElementsAre("a1", "pong", "a2", "late2"));
}

TEST(HandleTest, ReadsNullFromTheMomentOfDestructionNotOnlyOnceFreed) {
  Audio audio;
  Services services;
  services.audio = &audio;
  Scene scene(services);
  GameObject& cat = scene.CreateObject("Cat");
  GameObject& hat = scene.CreateObject("Hat", &cat);
  Handle catHandle = cat.handle(), hatHandle = hat.handle(), copy = catHandle;
  Log log;
  // Handle refers to an object and Ref to a component; both must go null together when the object
  // is destroyed.
  Ref<Recorder> recorder(&AddRecorder(cat, log));
  EXPECT_EQ(catHandle.get(), &cat);
  EXPECT_TRUE(recorder);
  EXPECT_TRUE(copy == catHandle);
  EXPECT_FALSE(catHandle == hatHandle);

  scene.Destroy(cat);  // still in memory until the frame ends
  EXPECT_EQ(catHandle.get(), nullptr);
  // The hat was never destroyed directly; it goes with its parent.
  EXPECT_EQ(hatHandle.get(), nullptr);
  EXPECT_FALSE(recorder);
  scene.Step(0.016);
  EXPECT_EQ(copy.get(), nullptr);
  EXPECT_TRUE(copy == catHandle) << "still the same (gone) object";
  EXPECT_FALSE(Handle());
}

}  // namespace
}  // namespace engine::testing
