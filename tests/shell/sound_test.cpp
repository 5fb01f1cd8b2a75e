// Every clip of the sound table, played when what it stands for is announced; each sound has
// a source of its own that lives three seconds.
#include <functional>

#include <gtest/gtest.h>

#include "core/game_events.h"
#include "tests/shell/shell_fixture.h"
#include "ui/sound_manager.h"

namespace shell_testing {
namespace {

// Needs a game that has already begun, so SetUp() starts one and the tests go straight to
// announcing events.
class SoundTest : public ShellTest {
 protected:
  // The watched flag goes into the store before Start(), because the start reads it: without it
  // the tutorial would come up and Canvas/Daily would be hidden.
  void SetUp() override {
    store.SetInt("Tutorial Watched", 1);
    Start();
  }
  template <class E>
  std::function<void()> Announce(E event) {
    // The event is copied into the function, while the scene is looked up when the function is
    // called. A cat inside an event is copied as a pointer, so the object has to live until then.
    return [this, event] { scene->events().Publish(event); };
  }
  engine::GameObject& manager() { return Object("Systems/SoundManager"); }
};

TEST_F(SoundTest, EveryClipPlaysWhenItsMomentIsAnnounced) {
  engine::GameObject& cat = Object("Canvas/Daily");
  struct Case {
    const char* moment;
    std::function<void()> happen;
    const char* clip;
  };
  // The rows run in this order in one game: the second closes the settings pop-up that the first
  // opened.
  const Case cases[] = {
      {"a pop-up opens", [] { Navigation::instance->SettingsPopUp(); }, "click"},
      {"a pop-up closes", [] { Navigation::instance->CloseSettingsPopUp(); }, "click"},
      {"the spin button", Announce(core::SpinPressed{}), "click"},
      {"the gift wait is shortened", Announce(core::GiftWaitShortened{}), "click"},
      {"a touch on a cat", Announce(core::CatPickedUp{&cat}), "pickup"},
      {"a hand merge", Announce(core::MergeMade{0, &cat, false, true}), "merge"},
      {"an auto-merge", Announce(core::MergeMade{0, &cat, true, false}), "merge"},
      {"a cat bought", Announce(core::CatBought{0, false, &cat}), "buy"},
      {"a cat bought by video", Announce(core::CatBought{0, true, &cat}), "buy"},
      {"a bed opened", Announce(core::NewBedGranted{nullptr}), "buy"},
      {"a gift reward taken", Announce(core::RewardClaimed{core::Amount(500)}), "buy"},
      {"a cat moved", Announce(core::CatMoved{&cat, false}), "move"},
      {"cats swapped", Announce(core::CatMoved{&cat, true}), "move"},
      {"the message pop-up", [] { Navigation::instance->NotificationPopUp("NOT ENOUGH MONEY"); }, "message"},
      {"the new-cat pop-up", Announce(core::NewCatShown{}), "new_cat"},
      {"a balloon touched", Announce(core::BalloonTouched{}), "balloon"},
      {"a cat sold", Announce(core::CatSold{&cat, core::Amount(33)}), "sell"},
      {"the wheel spins", Announce(core::WheelTurning{}), "lottery"},
      {"the spin result", Announce(core::SpinResultShown{0}), "win"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    // Counted anew for each row because rows share clips: four of them expect "click", so a fixed
    // total would depend on the rows before.
    const int before = plays(c.clip);
    c.happen();
    // Once: a second subscription would play it twice. (A granted bed also closes its pop-up,
    // with that pop-up's click.)
    EXPECT_EQ(plays(c.clip), before + 1);
    EXPECT_FALSE(audio.recent().back().loop);
  }
}

TEST_F(SoundTest, TwoSoundsInOneFrameBothPlayOnSourcesThatLiveThreeSeconds) {
  const std::size_t before = manager().childCount();
  scene->events().Publish(core::BalloonTouched{});
  scene->events().Publish(core::WheelTurning{});
  EXPECT_EQ(plays("balloon"), 1);
  EXPECT_EQ(plays("lottery"), 1);
  EXPECT_EQ(manager().childCount(), before + 2) << "a source each";
  // The two waits bracket the three seconds: at 2.9 both sources are still there, at 3.1 both are
  // gone. The margin of 0.1 absorbs the rounding to whole frames.
  Play(2.9);
  EXPECT_EQ(manager().childCount(), before + 2);
  Play(0.2);
  EXPECT_EQ(manager().childCount(), before) << "gone after three seconds";
}

}  // namespace
}  // namespace shell_testing
