// The cash-out pages drawn headless: the goal cards in several stages, the amounts page, the
// binding form and the announcement line mid-crossing. Every page's notice is drawn whole,
// on screen, with nothing over it.
#include <filesystem>
#include <fstream>

#include "cashout/announcement.h"
#include "frontends/sdl/draw_list.h"
#include "platform/net/http_client.h"
#include "platform/store/key_value_store.h"
#include "rewards/cash_reward.h"
#include "tests/sdl/screen_fixture.h"
#include "ui/navigation.h"

namespace {

constexpr const char* kWithdraw = "Canvas/Popups/WithdrawPopUp";
constexpr const char* kBind = "Canvas/Popups/BindPopUp";
constexpr const char* kNotice =
    "Cash and prize pieces are game rewards with no money value. They are never paid out.";

class WithdrawScreenshot : public sdltest::ScreenTest {
 protected:
  store::KeyValueStore& kv() { return session_->store(); }
  void SetInts(std::initializer_list<std::pair<const char*, int>> entries) {
    for (auto [key, value] : entries) kv().SetInt(key, value);
  }
  // Opens the withdraw pop-up with `cash`, paid the way the game pays, so every display shows it.
  void Open(float cash) {
    kv().SetInt("Rated", 1);  // no rate prompt when Cash passes 500
    Run(0.2);
    CashReward::Instance->RewardCashAmount(cash);
    Navigation::instance->WithdrawPopUp();
    Run(0.6);  // past the all-goals bar's rise
  }
  void Click(const std::string& path) {
    ASSERT_TRUE(scene().Find(path)->GetComponent<engine::Button>()->Press()) << path;
    Run(0.3);
  }

  // The notice at `path` is drawn whole on the screen, nothing is drawn over it, and its
  // letters are in the picture.
  void ExpectNotice(const std::string& path) {
    const engine::GameObject* notice = scene().Find(path);
    ASSERT_TRUE(notice && notice->activeInHierarchy()) << path;
    EXPECT_EQ(notice->GetComponent<engine::Text>()->text, kNotice);
    const auto items = sdl::BuildDrawList(scene(), {});
    bool drawn = false;
    sdl::Box box;
    for (const sdl::DrawItem& item : items) {
      if (item.object == notice && item.kind == sdl::ItemKind::Text) {
        drawn = true;
        box = item.box;
        EXPECT_GT(item.alpha, 0.99f);
        EXPECT_GE(box.x, 0);
        EXPECT_GE(box.y, 0);
        EXPECT_LE(box.x + box.w, 540);
        EXPECT_LE(box.y + box.h, 960);
        continue;
      }
      if (!drawn || item.alpha < 0.01f) continue;
      const bool overlaps = item.box.x < box.x + box.w && item.box.x + item.box.w > box.x &&
                            item.box.y < box.y + box.h && item.box.y + item.box.h > box.y;
      EXPECT_FALSE(overlaps) << item.object->Path() << " covers the notice " << path;
    }
    ASSERT_TRUE(drawn) << path << " is not drawn";
    // The notice's red letters.
    int letters = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y)
      for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x) {
        const SDL_Color c = Pixel(x, y);
        letters += c.r > 110 && c.r < 190 && c.g < 90 && c.b < 80;
      }
    EXPECT_GT(letters, 200) << path << " shows no letters";
  }
  // Every card lies inside the pop-up's panel.
  void ExpectCardsInside() {
    const SDL_Rect panel = BoxOf(kWithdraw);
    for (int n = 1; n <= 5; ++n) {
      const SDL_Rect c = BoxOf(std::string(kWithdraw) + "/Goals/Cards/Card" + std::to_string(n));
      EXPECT_GE(c.x, panel.x) << n;
      EXPECT_GE(c.y, panel.y) << n;
      EXPECT_LE(c.x + c.w, panel.x + panel.w) << n;
      EXPECT_LE(c.y + c.h, panel.y + panel.h) << n;
    }
  }
};

TEST_F(WithdrawScreenshot, TheBindingFormOverThePages) {
  Open(150);
  ASSERT_TRUE(scene().Find(kBind)->activeInHierarchy());
  Render();
  Keep("withdraw-bind-form.png");
  ExpectNotice(std::string(kBind) + "/Notice");
}

TEST_F(WithdrawScreenshot, CardsInSeveralStages) {
  kv().SetString("Account", "tabby.owner@example.org");
  // Card 0 in its second wait, card 1 in its first, card 2 activating, card 3 saving, card 4
  // waiting for card 3's goal.
  SetInts({{"Binded", 1},
           {"AdsWatched", 120},
           {"Status2Ads0", 35},
           {"Status3Ads0", 83},
           {"Status4Ads0", 110},
           {"Status2Ads1", 60}});
  kv().SetString("Time10", "-00:30:00");
  kv().SetString("Time11", "20:15:00");
  Open(650);
  Render();
  Keep("withdraw-cards.png");
  const std::string cards = std::string(kWithdraw) + "/Goals/Cards/Card";
  EXPECT_EQ(scene().Find(cards + "1/Timeline/SecondWait/Countdown")->GetComponent<engine::Text>()->text,
            "23:59:59");
  EXPECT_EQ(scene().Find(cards + "2/Timeline/FirstWait/Countdown")->GetComponent<engine::Text>()->text,
            "20:15:00");
  EXPECT_EQ(scene().Find(cards + "3/Progress")->GetComponent<engine::Text>()->text, "120/150");
  EXPECT_EQ(scene().Find(cards + "4/Progress")->GetComponent<engine::Text>()->text, "50/400");
  ExpectCardsInside();
  ExpectNotice(std::string(kWithdraw) + "/Notice");
}

TEST_F(WithdrawScreenshot, EveryCardAnOrderStillFitsThePage) {
  kv().SetString("Account", "tabby.owner@example.org");
  SetInts({{"Binded", 1}, {"AdsWatched", 400}});
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i);
    // Card 0 complete, the others one stage apart.
    const int targets[] = {35, 83, 170, 218, 258};
    for (int k = 0; k < 5 - i; ++k) kv().SetInt("Status" + std::to_string(k + 2) + "Ads" + n, targets[k]);
    kv().SetString("Time1" + n, "-01:00:00");
    kv().SetString("Time2" + n, i == 0 ? "-01:00:00" : "05:00:00");
  }
  Open(1500);
  Render();
  Keep("withdraw-orders.png");
  ExpectCardsInside();
  ExpectNotice(std::string(kWithdraw) + "/Notice");
}

TEST_F(WithdrawScreenshot, TheAmountsPage) {
  kv().SetInt("Binded", 1);
  Open(420.5f);
  Click(std::string(kWithdraw) + "/AmountsTab");
  Click(std::string(kWithdraw) + "/Amounts/Amount600");
  Render();
  Keep("withdraw-amounts.png");
  EXPECT_EQ(scene().Find(std::string(kWithdraw) + "/Amounts/Figure")->GetComponent<engine::Text>()->text,
            "420.5/600");
  ExpectNotice(std::string(kWithdraw) + "/Notice");
  // The tab of the page shown is the green one; the other is pale.
  auto sprite = [this](const char* tab) {
    return scene().Find(std::string(kWithdraw) + "/" + tab)->GetComponent<engine::Image>()->sprite;
  };
  EXPECT_EQ(sprite("AmountsTab"), "button_buy");
  EXPECT_EQ(sprite("GoalsTab"), "button_claimed");
  const SDL_Rect open = BoxOf(std::string(kWithdraw) + "/AmountsTab"),
                 other = BoxOf(std::string(kWithdraw) + "/GoalsTab");
  auto green = [this](const SDL_Rect& r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        const SDL_Color c = Pixel(x, y);
        n += c.g > c.r + 40 && c.g > c.b + 40;
      }
    return n;
  };
  EXPECT_GT(green(open), 3 * green(other) + 100) << "the open page's tab stands out";
}

class TickerScreenshot : public sdltest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The shipped sheets and a feed of one redemption, served from a folder of their own.
    feed_ = std::filesystem::path(::testing::TempDir()) / "ticker-feed";
    std::filesystem::create_directories(feed_);
    for (const auto& sheet :
         std::filesystem::directory_iterator(std::string(PURRMERGE_SOURCE_ASSETS) + "/tuning"))
      std::filesystem::copy_file(sheet.path(), feed_ / sheet.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    std::ofstream(feed_ / "Redemptions.csv") << "User ID,Reward\n4821907,a golden cat collar\n";
    scene::SessionDef def;
    def.assetsDir = PURRMERGE_SOURCE_ASSETS;
    def.memoryStore = true;
    def.dataDir = ::testing::TempDir();
    def.tuningBaseUrl = net::FileUrl(feed_ / "");
    session_.reset();
    session_ = std::make_unique<scene::GameSession>(def);
    ASSERT_TRUE(session_->ok()) << session_->error();
  }
  std::filesystem::path feed_;
};

TEST_F(TickerScreenshot, TheLineMidCrossing) {
  const Announcement* line = scene().Find("Canvas/Ticker")->GetComponent<Announcement>();
  for (int i = 0; i < 60 * 60 && line->told().empty(); ++i) Run(1.0 / 60);
  ASSERT_EQ(line->told().size(), 1u);
  Run(6);
  Render();
  Keep("ticker.png");
  const engine::GameObject* text = scene().Find("Canvas/Ticker/Text");
  EXPECT_EQ(text->GetComponent<engine::Text>()->text,
            "Congratulations! User ID 4821907 just redeemed a golden cat collar");
  EXPECT_NEAR(text->anchoredPosition().x, 0, 20) << "halfway across";
  // White letters on the strip, across the middle of the screen.
  const SDL_Rect strip = BoxOf("Canvas/Ticker");
  int white = 0;
  for (int y = strip.y; y < strip.y + strip.h; ++y)
    for (int x = 100; x < 440; ++x) white += Brightness(Pixel(x, y)) > 230;
  EXPECT_GT(white, 300);
}

}  // namespace
