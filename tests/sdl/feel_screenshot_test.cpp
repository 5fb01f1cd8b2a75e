// Headless screenshots of what keeps a busy board readable and a player informed: income
// floaters above their own cats, one sign for double income, a small board centred in its
// frame. Each is kept beside the test's temp files and checked for what it must show.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/game_events.h"
#include "core/game_handler.h"
#include "frontends/sdl/draw_list.h"
#include "persistence/achievements.h"
#include "persistence/state_saving.h"
#include "platform/store/key_value_store.h"
#include "rewards/cash_reward.h"
#include "tests/sdl/screen_fixture.h"
#include "ui/navigation.h"

namespace {

using sdltest::ScreenTest;

// The board's frame as the background draws it, in screen pixels.
constexpr SDL_Rect kFrame{12, 266, 516, 574};

// Plays busy or special moments of the game off screen and checks that the picture tells the
// player what it should. A typical test fills the board, triggers something through the game's own
// singletons, lets time run, renders, and keeps a screenshot. Only then does it look at the
// result, since the draw items and pixels are those of the last render. Checks combine three views
// of the same frame: the painter's draw list, the scene's objects and the raw pixels.
bool Overlap(const sdl::Box& a, const sdl::Box& b) { return !a.Intersect(b).Empty(); }

// The helpers read the painter's items from the last render and find a cat by the bed it sits on,
// so render after each step of time before calling them.
class FeelTest : public ScreenTest {
 protected:
  // Where the drawn cat on `bed` shows its face: the middle of its head, below the ears.
  sdl::Box FaceOf(int bed) {
    // The face is a fixed part of the sprite's box: for a cat drawn 100 by 100 at the origin it is
    // the area from x 20 to 80 and y 25 to 70. A cat that was not drawn fails the test and yields
    // a default box.
    const std::string cat = CatOn(bed);
    for (const sdl::DrawItem& i : screen_->painter().items())
      if (i.kind == sdl::ItemKind::Sprite && i.object->Path() == cat)
        return {i.box.x + i.box.w * 0.2f, i.box.y + i.box.h * 0.25f, i.box.w * 0.6f, i.box.h * 0.45f};
    ADD_FAILURE() << "no cat drawn on bed " << bed;
    return {};
  }
  // The income floaters drawn now (visible at all), by the bed of their cat.
  std::map<int, sdl::Box> Floaters(int beds) {
    // Beds whose floater is hidden or nearly faded have no entry, so callers test with count()
    // before using at(). The plain and the doubled floater share one slot per bed; if both were
    // drawn, the later item would win.
    std::map<int, sdl::Box> out;
    for (int bed = 1; bed <= beds; ++bed) {
      const std::string cat = CatOn(bed);
      for (const sdl::DrawItem& i : screen_->painter().items())
        if (i.kind == sdl::ItemKind::Text && i.alpha > 0.05f &&
            (i.object->Path() == cat + "/Indicators/Floating" ||
             i.object->Path() == cat + "/Indicators/FloatingDouble"))
          out[bed] = i.box;
    }
    return out;
  }
  std::vector<int> Levels(int beds) {
    std::vector<int> levels;
    // Gives even levels: bed 1 gets 2, bed 2 gets 4, bed 25 gets 50. Up to 26 beds no level
    // repeats, so no two cats match; bed 27 would wrap round to 2 again.
    for (int bed = 1; bed <= beds; ++bed) levels.push_back((bed * 2 - 1) % 52 + 1);
    return levels;
  }
};

TEST_F(FeelTest, AtTwentyFiveBedsEachFloaterStaysAboveItsOwnCatAndNeighboursTakeTurns) {
  FillBoard(25, Levels(25));
  std::map<int, int> seen, run, longest;  // frames with a floater per bed: all, in a row, longest row
  std::map<double, int> risingAtOnce;
  bool kept = false;
  // 75 steps of 1/60 s make 1.25 s, more than one full income tick, so each bed has the chance to
  // show its floater.
  for (int frame = 0; frame < 75; ++frame) {  // over a whole second of ticks
    Run(1.0 / 60);
    Render();
    const auto floaters = Floaters(25);
    if (!kept && floaters.size() >= 5) {
      Keep("feel_floaters_25.png");
      kept = true;
    }
    for (int bed = 1; bed <= 25; ++bed) {
      // A frame without the floater resets the run to 0, so `longest` holds the longest unbroken
      // showing and not the sum of several.
      run[bed] = floaters.count(bed) ? run[bed] + 1 : 0;
      longest[bed] = std::max(longest[bed], run[bed]);
    }
    for (const auto& [bed, box] : floaters) {
      ++seen[bed];
      // The cat's own face is left out; only covering another cat is wrong.
      for (int other = 1; other <= 25; ++other)
        if (other != bed)
          EXPECT_FALSE(Overlap(box, FaceOf(other)))
              << "bed " << bed << "'s floater on the face of bed " << other;
      // Its neighbours to the side and below are not rising with it.
      for (int next : {bed + 1, bed + 5})
        if (next <= 25 && (bed % 5 != 0 || next == bed + 5) && floaters.count(next))
          EXPECT_FALSE(Overlap(box, floaters.at(next))) << "beds " << bed << " and " << next;
    }
  }
  EXPECT_TRUE(kept);
  for (int bed = 1; bed <= 25; ++bed) EXPECT_GT(seen[bed], 0) << "bed " << bed << " shows its income";
  // 40 frames are two thirds of a second, which leaves a gap before the same cat's next tick.
  for (const auto& [bed, frames] : longest)
    EXPECT_LE(frames, 40) << "bed " << bed << ": a floater is gone well within its second";
}

TEST_F(FeelTest, DoubleIncomeIsOneBannerWithItsCountdownNotASignOnEveryCat) {
  FillBoard(25, Levels(25));
  GameHandler::instance->StartDoubleMoney();
  // Longer than one second, so an income tick has passed with the doubling on and the countdown
  // has left its starting value.
  Run(1.3);
  Render();
  Keep("feel_double_income.png");
  engine::GameObject* banner = scene().Find("Canvas/Board/DoubleIncomeBanner");
  ASSERT_TRUE(banner && banner->activeInHierarchy());
  const SDL_Rect box = BoxOf("Canvas/Board/DoubleIncomeBanner");
  EXPECT_GE(box.x, 0);
  EXPECT_LE(box.x + box.w, 540);
  const auto* countdown =
      scene().Find("Canvas/Board/DoubleIncomeBanner/Countdown")->GetComponent<engine::Text>();
  // The expected text is built from the live timer, so the check does not depend on how much time
  // the steps took off.
  EXPECT_EQ(countdown->text, GameHandler::CountdownText(GameHandler::instance->doubleMoneyTimer));
  EXPECT_NE(countdown->text, "03 : 00") << "it counts down";
  for (const sdl::DrawItem& i : screen_->painter().items())
    if (i.kind == sdl::ItemKind::Text && i.object->Path().find("/Indicators/") != std::string::npos)
      EXPECT_NE(i.object->GetComponent<engine::Text>()->text, "x2") << i.object->Path();
  // A doubled floater says what the cat really earns now.
  const auto* doubled = scene().Find(CatOn(1) + "/Indicators/FloatingDouble")->GetComponent<engine::Text>();
  // Bed 1 holds the level 2 cat that Levels gave it, so this figure changes if either that formula
  // or the cat's income does.
  EXPECT_EQ(doubled->text, "+26");
}

TEST_F(FeelTest, AFewBedsSitInTheMiddleOfTheFrameInCentredRows) {
  for (int beds : {6, 9, 12, 15, 20, 25}) {
    SCOPED_TRACE(beds);
    FillBoard(beds, Levels(beds));
    Render();
    Keep("feel_grid_" + std::to_string(beds) + ".png");
    // The block starts as the first bed's box and grows by each cat's box, so the vertical checks
    // measure the cats and not just the beds beneath them.
    SDL_Rect block = BoxOf(Bed(1));
    std::map<int, std::pair<int, int>> rows;  // y -> leftmost, rightmost edge
    for (int bed = 1; bed <= beds; ++bed) {
      const SDL_Rect b = BoxOf(Bed(bed)), cat = BoxOf(CatOn(bed));
      SDL_UnionRect(&block, &cat, &block);
      // Beds with exactly the same top edge form one row. The first of them creates the entry and
      // the others widen it, so a short last row is measured by itself.
      auto [it, fresh] = rows.try_emplace(b.y, b.x, b.x + b.w);
      it->second.first = std::min(it->second.first, b.x);
      it->second.second = std::max(it->second.second, b.x + b.w);
    }
    // For this frame the middle is 266 + 574 / 2 = 553 down and 12 + 516 / 2 = 270 across. The
    // block may be off by 24 pixels vertically, each row by 12 horizontally.
    const int frameMiddle = kFrame.y + kFrame.h / 2, blockMiddle = block.y + block.h / 2;
    EXPECT_NEAR(blockMiddle, frameMiddle, 24) << "the cats sit in the middle of the frame";
    EXPECT_GE(block.y, kFrame.y);
    EXPECT_LE(block.y + block.h, kFrame.y + kFrame.h);
    // Half the frame's height is 287 pixels; larger boards are held only to staying inside the
    // frame.
    if (beds <= 12) EXPECT_GE(block.h, kFrame.h / 2) << "a few beds spread over the frame";
    for (const auto& [y, edges] : rows)
      EXPECT_NEAR((edges.first + edges.second) / 2, kFrame.x + kFrame.w / 2, 12)
          << "row at " << y << " is centred";
  }
}

TEST_F(FeelTest, TheIconsCountTheRewardsWaitingAndAClaimedRowSaysSoUnlikeALockedOne) {
  FillBoard(6, Levels(6));
  Achievements& panel = *Achievements::instance;
  // Login and purchases count as two daily tasks, the merges as one achievement, which gives the
  // badges "2" and "1". The step of time afterwards lets the badges take up the new counts.
  panel.dailyLogin = 1;  // the day's login
  panel.buy10Cats = 10;
  panel.merge1200Times = 1200;
  Run(0.1);
  Render();
  Keep("feel_badges.png");
  struct Badge {
    const char* icon;
    const char* count;
  };
  for (const Badge b : {Badge{"DailyTasksButton", "2"}, Badge{"AchievementsButton", "1"}}) {
    const std::string badge = std::string("Canvas/TopBar/") + b.icon + "/Badge";
    ASSERT_TRUE(scene().Find(badge)->activeInHierarchy()) << b.icon;
    EXPECT_EQ(scene().Find(badge + "/Count")->GetComponent<engine::Text>()->text, b.count) << b.icon;
    // A red dot on the icon's corner, over the icon.
    const SDL_Rect dot = BoxOf(badge), icon = BoxOf(std::string("Canvas/TopBar/") + b.icon);
    SDL_Rect both;
    EXPECT_TRUE(SDL_IntersectRect(&dot, &icon, &both));
    int red = 0;
    for (int y = dot.y; y < dot.y + dot.h; ++y)
      for (int x = dot.x; x < dot.x + dot.w; ++x) {
        const SDL_Color c = Pixel(x, y);
        red += c.r > 200 && c.g < 120 && c.b < 120;
      }
    // A circle covers about 79% of its bounding box, so a quarter in red still passes with the
    // digit and smooth edges taken out, while an icon without its dot would not.
    EXPECT_GT(red, dot.w * dot.h / 4) << b.icon;
  }

  // The login claimed: its row reads "Claimed" with a tick; the purchase waits; the merges are
  // not reached yet and stay a greyed button.
  session_->store().SetInt("Task1", 1);
  // With the login claimed and this count back at 0, both rewards behind the earlier "2" are gone.
  // The last check, that the badge is off, depends on it.
  panel.buy10Cats = 0;
  Navigation::instance->DailyTaskPopUp();
  Run(0.5);
  Render();
  Keep("feel_claimed.png");
  const std::string rows = "Canvas/Popups/DailyTasksPopUp/";
  EXPECT_TRUE(scene().Find(rows + "Task1/Claimed")->activeInHierarchy());
  EXPECT_EQ(scene().Find(rows + "Task1/Claimed/Label")->GetComponent<engine::Text>()->text, "Claimed");
  EXPECT_FALSE(scene().Find(rows + "Task1/500")->activeInHierarchy()) << "no button where the claim was";
  EXPECT_FALSE(scene().Find(rows + "Task3/Claimed")->activeInHierarchy());
  EXPECT_TRUE(scene().Find(rows + "Task3/5000")->activeInHierarchy());
  const SDL_Rect claimed = BoxOf(rows + "Task1/Claimed"), locked = BoxOf(rows + "Task3/5000");
  int differ = 0;
  // Compares the two boxes point by point, each from its own corner, over the size of the claimed
  // one. The outer 4 pixels are skipped, so the borders do not count. A point differs when its
  // three channel differences add up to more than 60.
  for (int j = 4; j < claimed.h - 4; ++j)
    for (int i = 4; i < claimed.w - 4; ++i) {
      const SDL_Color a = Pixel(claimed.x + i, claimed.y + j), b = Pixel(locked.x + i, locked.y + j);
      differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
    }
  EXPECT_GT(differ, claimed.w * claimed.h / 3) << "claimed and locked look different";
  EXPECT_EQ(scene().Find("Canvas/TopBar/DailyTasksButton/Badge")->activeSelf(), false) << "nothing waits now";
}

TEST_F(FeelTest, PopUpsTheGameOpensWaitTheirTurnAndShowOneAtATime) {
  FillBoard(6, Levels(6));
  Navigation& nav = *Navigation::instance;
  // Collects which of these four pop-ups are visible, so comparing with a one-element list also
  // proves that the other three are closed.
  auto shown = [this] {
    std::vector<std::string> out;
    for (const char* name : {"NewBedPopUp", "CashRewardPopUp", "RatePopUp", "NewCatPopUp"})
      if (scene().Find(std::string("Canvas/Popups/") + name)->activeInHierarchy()) out.push_back(name);
    return out;
  };
  // A bed earned and a Cash offer in the same frame.
  scene().events().Publish(core::BedEarnedByMerges{});
  CashReward::Instance->RewardCash({1.5f, 3}, true);
  Run(0.5);
  Render();
  Keep("feel_queue_first.png");
  EXPECT_EQ(shown(), std::vector<std::string>{"NewBedPopUp"});
  EXPECT_EQ(nav.waitingPopUps(), 1u);
  nav.CloseNewBedPopUp();
  // Closing does not open the next pop-up by itself; the queue moves on when time runs again.
  EXPECT_TRUE(shown().empty()) << "the next one opens a frame later";
  Run(0.5);
  Render();
  Keep("feel_queue_second.png");
  EXPECT_EQ(shown(), std::vector<std::string>{"CashRewardPopUp"});
  EXPECT_EQ(nav.waitingPopUps(), 0u);
  nav.CloseCashRewardPopUp();
  Run(0.2);
  EXPECT_TRUE(shown().empty());
  // With the queue empty the fader must be gone too, or the board would stay covered.
  EXPECT_FALSE(scene().Find("Canvas/Popups/Fader")->activeInHierarchy());
}

TEST_F(FeelTest, ABedOpenedForAVideoPopsInOverABurst) {
  FillBoard(6, Levels(6));
  // Six beds are open, so this call opens the seventh, and its animation state is already set
  // before any time has run.
  GameHandler::instance->NewKennel();
  engine::GameObject* bed = scene().Find(Bed(7));
  ASSERT_TRUE(bed->activeInHierarchy());
  EXPECT_EQ(bed->GetComponent<engine::Animator>()->currentState(), "BedShow");
  // Two steps only: the bed has been drawn but its animation is still near the start, which the
  // width check at the end needs.
  Run(2.0 / 60);
  Render();
  Keep("feel_new_bed.png");
  // The burst sits on the new bed, where the grid put it.
  const sdl::Box bedBox = [&] {
    for (const sdl::DrawItem& i : screen_->painter().items())
      if (i.object == bed) return i.box;
    return sdl::Box{};
  }();
  bool burst = false;
  // The burst is recognised by its object's name, and its centre must fall inside the bed's
  // painted box, so one playing elsewhere does not count.
  for (const sdl::DrawItem& i : screen_->painter().items())
    if (i.object->name().find("MergeEffect") != std::string::npos && bedBox.Contains(i.box.Center()))
      burst = true;
  EXPECT_TRUE(burst);
  const SDL_Rect drawn{static_cast<int>(bedBox.x), static_cast<int>(bedBox.y), static_cast<int>(bedBox.w),
                       static_cast<int>(bedBox.h)};
  const SDL_Rect rest = BoxOf(Bed(7));
  // `drawn` is the box painted in this frame, `rest` the one the fixture gives for the same bed;
  // being narrower shows that the bed has not reached full size.
  EXPECT_LT(drawn.w, rest.w) << "still popping in";
}

TEST_F(FeelTest, ThePrizeBarsNameTheGamesOwnCollectiblesAndAFullOneSaysItIsComplete) {
  FillBoard(6, Levels(6));
  // Both counts are stored before the page opens. 200 fills the first bar, whose label then says
  // it is complete, while 12 leaves the second with its plain name.
  session_->store().SetInt("iPhone", 200);  // stored keys keep their names
  session_->store().SetInt("AirPod", 12);
  Navigation::instance->SpinPopUp();
  Run(0.5);
  Render();
  Keep("feel_spin_complete.png");
  const std::string page = "Canvas/Popups/SpinPage/";
  EXPECT_EQ(scene().Find(page + "IPhonePieces/Name")->GetComponent<engine::Text>()->text,
            "Phone pieces: complete!");
  EXPECT_EQ(scene().Find(page + "AirPodPieces/Name")->GetComponent<engine::Text>()->text, "Earbud pieces");
  // Goes through the labels the screen reports, not just the two bars, so a stored key that leaks
  // into other visible text is caught as well.
  for (const nlohmann::json& label : screen_->Labels(scene())) {
    const std::string text = label["text"].get<std::string>();
    EXPECT_EQ(text.find("iPhone"), std::string::npos) << label["path"];
    EXPECT_EQ(text.find("AirPod"), std::string::npos) << label["path"];
  }
}

TEST_F(FeelTest, WelcomeBackSaysHowLongThePlayerWasAwayAndTheCrazyModeShowsItsDoubleSign) {
  FillBoard(6, Levels(6));
  // Only the largest units are named: 8 h 12 min 5 s loses its seconds and 125 s becomes 2 min.
  // Seconds appear only for an absence as short as 9 s. With false as the second argument the
  // length is ignored.
  EXPECT_EQ(StateSaving::instance->AwayText(8 * 3600 + 12 * 60 + 5, true), "Away 8 h 12 min");
  EXPECT_EQ(StateSaving::instance->AwayText(125, true), "Away 2 min");
  EXPECT_EQ(StateSaving::instance->AwayText(9, true), "Away 9 s");
  EXPECT_EQ(StateSaving::instance->AwayText(86400, false), "Away since an earlier day")
      << "another day: its length is unknown, so none is claimed";
  scene().Find("Canvas/Popups/IdleMoneyPopUp/Away")->GetComponent<engine::Text>()->text =
      StateSaving::instance->AwayText(8 * 3600 + 12 * 60, true);
  Navigation::instance->IdleMoneyPopUp();
  Run(0.5);
  Render();
  Keep("feel_welcome_back.png");
  auto labels = screen_->Labels(scene());
  // Without this flag a missing label would pass unnoticed, because the fit check runs only when
  // the loop finds it.
  bool away = false;
  for (const nlohmann::json& l : labels)
    if (l["path"] == "Canvas/Popups/IdleMoneyPopUp/Away") {
      away = true;
      EXPECT_TRUE(l["fits"].get<bool>());
    }
  EXPECT_TRUE(away);
  Navigation::instance->CloseIdleMoneyPopUp();

  Navigation::instance->PowerUpPopUp();
  // Leaves only the one named pop-up active, so no other power-up page lies over it in the
  // screenshot.
  for (engine::GameObject* a : Navigation::instance->powerUpPopUps) a->SetActive(a->name() == "CrazyMode");
  Run(0.5);
  Render();
  Keep("feel_crazy_mode.png");
  const SDL_Rect icon = BoxOf("Canvas/Popups/PowerUpParent/CrazyMode/Icon"),
                 badge = BoxOf("Canvas/Popups/PowerUpParent/CrazyMode/Badge");
  SDL_Rect both;
  EXPECT_TRUE(SDL_IntersectRect(&icon, &badge, &both)) << "the x2 sits on the icon's badge";
}

}  // namespace
