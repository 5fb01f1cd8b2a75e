// Every pop-up drawn headless: fully on screen, over the dimming backdrop, and with nothing
// of the board (cats, merge bursts, other widgets) drawn over its panel.
#include <functional>

#include "frontends/sdl/draw_list.h"
#include "persistence/achievements.h"
#include "rewards/cash_reward.h"
#include "tests/sdl/screen_fixture.h"
#include "ui/navigation.h"

namespace {

using sdltest::ScreenTest;

struct PopUpCase {
  const char* name;  // the pop-up under Canvas/Popups
  std::function<void(Navigation&)> open;
};

const PopUpCase kPopUps[] = {
    {"SettingsPopUp", [](Navigation& n) { n.SettingsPopUp(); }},
    {"ShopPopUp", [](Navigation& n) { n.ShopPopUp(); }},
    {"KennelPopUp", [](Navigation& n) { n.BuyKennelPopUp(); }},
    {"NewBedPopUp", [](Navigation& n) { n.NewBedPopUp(); }},
    {"AutoMergePopUp", [](Navigation& n) { n.AutoMergePopUp(); }},
    {"CashRewardPopUp",
     [](Navigation&) {
       CashReward::Instance->RewardCash({1.5f, 3}, true);
     }},
    {"RatePopUp", [](Navigation& n) { n.RatePopUp(); }},
    {"AchievementPopUp", [](Navigation& n) { n.AchievementPopUp(); }},
    {"DailyTasksPopUp", [](Navigation& n) { n.DailyTaskPopUp(); }},
    {"DoubleMoneyPopUp", [](Navigation& n) { n.DoubleMoneyPopUp(); }},
    {"IdleMoneyPopUp", [](Navigation& n) { n.IdleMoneyPopUp(); }},
    {"PowerUpParent/Boost", [](Navigation& n) { n.PowerUpPopUp(); }},
    {"SpinPage", [](Navigation& n) { n.SpinPopUp(); }},
};

class PopUpScreenshot : public ScreenTest, public ::testing::WithParamInterface<PopUpCase> {};

TEST_P(PopUpScreenshot, IsWhollyOnScreenAndNothingOfTheBoardCoversIt) {
  Run(0.2);
  // A merge burst left on the board, as after a merge that opened a bed.
  engine::GameObject* burst = scene().FindTemplate("MergeEffect");
  ASSERT_TRUE(burst);
  scene().Instantiate(*burst, &scene().root()).SetWorldPosition({0, 300, 0});
  PopUpCase c = GetParam();
  std::string path = std::string("Canvas/Popups/") + c.name;
  if (std::string(c.name).starts_with("PowerUpParent")) {
    // The announcement drawn is the one the draw picks; show the boost's for a fixed picture.
    Navigation::instance->PowerUpPopUp();
    for (engine::GameObject* a : Navigation::instance->powerUpPopUps) a->SetActive(a->name() == "Boost");
  } else {
    c.open(*Navigation::instance);
  }
  Run(0.5);  // past the open animation, before the pause of a second
  Render();
  Keep(std::string("popup-") + std::string(c.name).substr(std::string(c.name).rfind('/') + 1) + ".png");

  engine::GameObject* panel = scene().Find(path);
  ASSERT_TRUE(panel && panel->activeInHierarchy()) << path;
  const SDL_Rect box = BoxOf(path);
  EXPECT_GE(box.x, 0);
  EXPECT_GE(box.y, 0);
  EXPECT_LE(box.x + box.w, 540);
  EXPECT_LE(box.y + box.h, 960);
  // The announcements' parent is their own backdrop.
  const bool announcement = path.find("PowerUpParent") != std::string::npos;
  EXPECT_TRUE(
      scene().Find(announcement ? "Canvas/Popups/PowerUpParent" : "Canvas/Popups/Fader")->activeInHierarchy())
      << "the backdrop dims the board";

  // Everything drawn after the panel's own picture that overlaps it belongs to the panel.
  const auto items = sdl::BuildDrawList(scene(), {});
  bool afterPanel = false;
  for (const sdl::DrawItem& item : items) {
    if (item.object == panel) {
      afterPanel = true;
      continue;
    }
    if (!afterPanel || item.alpha < 0.01f) continue;
    const bool overlaps = item.box.x < box.x + box.w && item.box.x + item.box.w > box.x &&
                          item.box.y < box.y + box.h && item.box.y + item.box.h > box.y;
    if (overlaps)
      EXPECT_TRUE(item.object->IsDescendantOf(panel)) << item.object->Path() << " covers " << path;
  }
  EXPECT_TRUE(afterPanel) << path << " is not drawn";
}

INSTANTIATE_TEST_SUITE_P(All, PopUpScreenshot, ::testing::ValuesIn(kPopUps),
                         [](const ::testing::TestParamInfo<PopUpCase>& info) {
                           std::string name = info.param.name;
                           return name.substr(name.rfind('/') + 1);
                         });

}  // namespace
