// Rewarded videos: what each reward identifier grants, when a video plays, and the bookkeeping
// every granted video does.
#include <functional>
#include <map>
#include <set>

#include "core/game_events.h"
#include "persistence/state_saving.h"
#include "rewards/shop_cats.h"
#include "services/google_admob_controller.h"
#include "tests/rewards/game_fixture.h"

namespace rewards_testing {
namespace {

using Entries = std::map<std::string, store::Value, std::less<>>;

// Adds snapshots of the store, the board and the balance to the game fixture, so that a test can
// record the state before a reward request and compare it afterwards. The helpers read through the
// running session, so Start must come before them, and a snapshot taken in one session says
// nothing about the next.
class RewardedAdTest : public GameTest {
 public:
  // The store without the keys a test expects to change.
  Entries StoreWithout(const std::set<std::string>& changed) {
    Entries out;
    // Copies into a map of its own, so later writes to the store leave the snapshot alone.
    // Comparing two such maps catches added and removed keys as well as changed values.
    for (const auto& [key, value] : kv().Entries())
      if (!changed.count(key)) out.emplace(key, value);
    return out;
  }
  // One name per bed in board order, with an empty string for a bed without a cat, so an index
  // here is a bed index: Cats()[2] is the cat on the third bed.
  std::vector<std::string> Cats() {
    std::vector<std::string> out;
    for (engine::GameObject* bed : game().board().Beds()) {
      engine::GameObject* cat = board::Board::CatOn(*bed);
      out.push_back(cat ? cat->name() : "");
    }
    return out;
  }
  std::size_t OpenBeds() { return game().board().OpenBedCount(); }
  std::string Balance() { return core::AmountText(game().totalCurrency); }
  // What the balance gained since `balanceBefore` was taken.
  std::string BalanceGain() { return core::AmountText(game().totalCurrency - balanceBefore); }
  // Has to be set just before the request under test. Left at 0, BalanceGain would return the
  // whole balance.
  core::Amount balanceBefore = 0;
};

TEST_F(RewardedAdTest, EachIdentifierGrantsItsOwnBonusAndEveryOneCountsAWatchedVideo) {
  // Below 600 Cash every request is granted at once. 4 (double income), 7 (the wheel) and 8
  // (the balloon's surprise) are granted by their own features and are not in this table.
  struct Case {
    std::int32_t id;
    const char* grants;
    std::function<void(RewardedAdTest&)> before;
    std::function<void(RewardedAdTest&)> expect;
    std::set<std::string> changedKeys;  // besides "AdsWatched"
  };
  // An empty key set is a check too: the new bed (5) and the offline reward (6) may write nothing
  // but "AdsWatched" by the time the store is compared.
  const Case cases[] = {
      {1,
       "the shop level chosen for unlocking",
       [](RewardedAdTest&) { ShopCats::instance->catToUnlock = 7; },
       [](RewardedAdTest& t) { EXPECT_EQ(t.kv().GetInt("Unlocked7", 0), 1); },
       {"Unlocked7"}},
      // No offer was made since the start: the claim pays 2.5.
      {2,
       "the Cash offer",
       nullptr,
       [](RewardedAdTest& t) {
         // 2.5 has an exact float value, so plain equality is enough here.
         EXPECT_EQ(t.kv().GetFloat("Cash", 0), 2.5f);
         EXPECT_EQ(t.kv().GetInt("TimesCashRewardedToday", 0), 1);
         EXPECT_EQ(t.Text("Canvas/TopBar/Cash/Text"), "2.5");
       },
       {"Cash", "TimesCashRewardedToday"}},
      {3,
       "an auto-merge run",
       nullptr,
       [](RewardedAdTest& t) {
         EXPECT_TRUE(t.Shown("Canvas/PowerUps/AutoMergeCountdown"));
         EXPECT_EQ(t.game().autoMergeTimer, 179);
         EXPECT_EQ(t.Cats()[0], "2") << "the first pair merged at once";
       },
       {"NumberOfMerges", "CurrentMerges", "HighestLevel", "Unlocked1", "Unlockable1", "NewCat",
        "StatMergesByAutoMerge"}},
      {5, "a new bed", nullptr, [](RewardedAdTest& t) { EXPECT_EQ(t.OpenBeds(), 7u); }, {}},
      {6,
       "three times the offline reward, closing its pop-up",
       [](RewardedAdTest& t) {
         // The 40 set here leads to the gain of 120 expected below, 3 * 40. The pop-up is opened
         // so that the later check that it is closed proves something.
         StateSaving::instance->y = 40;
         t.nav().IdleMoneyPopUp();
       },
       [](RewardedAdTest& t) {
         EXPECT_EQ(t.BalanceGain(), "120");
         EXPECT_FALSE(t.Shown("Canvas/Popups/IdleMoneyPopUp"));
       },
       {}},
      {9,
       "a free cat of the chosen level",
       [](RewardedAdTest& t) { t.game().catToBuy = 2; },
       [](RewardedAdTest& t) { EXPECT_EQ(t.Cats()[2], "3"); },
       {"StatCatsBought"}},
      {10, "nothing of its own", nullptr, nullptr, {}},
      {0, "nothing", nullptr, nullptr, {}},
      {11, "nothing", nullptr, nullptr, {}},
      {-1, "nothing", nullptr, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "identifier " << c.id << ": " << c.grants);
    Start();
    // Runs before the snapshots, so what the preparation itself changes is not taken for an effect
    // of the reward.
    if (c.before) c.before(*this);
    std::set<std::string> changed = c.changedKeys;
    changed.insert("AdsWatched");
    const Entries kept = StoreWithout(changed);
    const std::vector<std::string> cats = Cats();
    const std::size_t beds = OpenBeds();
    const std::string balance = Balance();
    balanceBefore = game().totalCurrency;

    // No frame is stepped between this call and the checks, so a bonus that came even one frame
    // later would fail them.
    game().PlayRewardedAd(c.id);

    EXPECT_EQ(kv().GetInt("AdsWatched", 0), 1);
    EXPECT_EQ(ads().videosShown, 0);
    EXPECT_EQ(game().videoRewardId, c.id) << "the identifier stays after the dispatch";
    EXPECT_EQ(StoreWithout(changed), kept) << "no other stored entry changed";
    // An empty function counts as false. Those identifiers must leave cats, beds, balance and
    // offers as they were, yet still count a watched video, even 0, 11 and -1.
    if (c.expect) {
      c.expect(*this);
    } else {
      EXPECT_EQ(Cats(), cats);
      EXPECT_EQ(OpenBeds(), beds);
      EXPECT_EQ(Balance(), balance);
      EXPECT_TRUE(cash().offers.empty());
    }
  }
}

TEST_F(RewardedAdTest, BelowSixHundredCashTheBonusComesAtOnceFromSixHundredAVideoPlaysFirst) {
  struct Case {
    float cash;
    bool videoReady;
    bool grantedAtOnce, videoPlays;
    const char* notice;
  };
  // 599.99 and 600 pin the limit from both sides: 600 itself already needs a video, and without
  // one it grants nothing and shows the notice.
  const Case cases[] = {
      {0, true, true, false, nullptr},
      {599.99f, true, true, false, nullptr},
      {599.99f, false, true, false, nullptr},  // no video is even asked for
      {600, true, false, true, nullptr},
      {2000, true, false, true, nullptr},
      {600, false, false, false, "No Ads Available"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Cash " << c.cash
                                    << (c.videoReady ? ", a video ready" : ", no video"));
    scene::SessionDef def = Def();
    def.ads.videoSeconds = 2;
    def.ads.rewardedAvailable = c.videoReady;
    Start(def);
    // Set after Start, because each start on a memory store begins with a new session and its
    // store.
    kv().SetFloat("Cash", c.cash);

    game().PlayRewardedAd(5);  // a new bed
    EXPECT_EQ(OpenBeds(), c.grantedAtOnce ? 7u : 6u);
    EXPECT_EQ(kv().GetInt("AdsWatched", 0), c.grantedAtOnce ? 1 : 0);
    EXPECT_EQ(ads().videosShown, c.videoPlays ? 1 : 0);
    // The count of videos is checked straight after the request, the overlay only once a frame has
    // passed.
    Frames(1);
    EXPECT_EQ(Shown("Canvas/VideoOverlay/Panel"), c.videoPlays);
    EXPECT_EQ(nav().notices(), c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});

    // With the frame above this makes 1 + 114 = 115 frames, about 1.92 s, just short of the 2 s
    // video. The next 12 frames reach about 2.12 s, past its end.
    Run(1.9);
    EXPECT_EQ(OpenBeds(), c.grantedAtOnce ? 7u : 6u) << "nothing before the video ends";
    Run(0.2);
    const bool granted = c.grantedAtOnce || c.videoPlays;
    EXPECT_EQ(OpenBeds(), granted ? 7u : 6u);
    EXPECT_EQ(kv().GetInt("AdsWatched", 0), granted ? 1 : 0);
    EXPECT_FALSE(Shown("Canvas/VideoOverlay/Panel"));
  }
}

TEST_F(RewardedAdTest, AVideoClosedEarlyGrantsNothingAndKeepsItsIdentifier) {
  scene::SessionDef def = Def();
  def.ads.videoSeconds = 2;
  Start(def);
  kv().SetFloat("Cash", 700);
  game().PlayRewardedAd(5);
  Run(0.5);
  ASSERT_TRUE(Shown("Canvas/VideoOverlay/Panel"));
  // About 1.5 s are left and the text says 2, so the part second is not cut off.
  EXPECT_EQ(Text("Canvas/VideoOverlay/Panel/Countdown"), "2");

  ASSERT_TRUE(Click("Canvas/VideoOverlay/Panel/CloseButton"));
  // Runs well past the moment the video would have ended, so a reward that still arrived late
  // would be noticed.
  Run(3);
  EXPECT_FALSE(Shown("Canvas/VideoOverlay/Panel"));
  EXPECT_EQ(OpenBeds(), 6u);
  EXPECT_EQ(kv().GetInt("AdsWatched", 0), 0);
  EXPECT_EQ(game().videoRewardId, 5);
  EXPECT_EQ(ads().videosClosedEarly, 1);
}

TEST_F(RewardedAdTest, ASecondRequestWhileAVideoPlaysIsWhatTheVideoGrants) {
  scene::SessionDef def = Def();
  def.ads.videoSeconds = 2;
  Start(def);
  kv().SetFloat("Cash", 700);
  game().PlayRewardedAd(5);  // a new bed
  Run(0.5);
  // Starts no second video but replaces the stored identifier, which is read when the first video
  // ends. The bed asked for first is therefore never granted.
  game().PlayRewardedAd(3);  // auto-merge, asked while the first video plays
  Run(2);
  EXPECT_EQ(ads().videosShown, 1) << "one video at a time";
  EXPECT_EQ(OpenBeds(), 6u);
  EXPECT_TRUE(Shown("Canvas/PowerUps/AutoMergeCountdown"));
  EXPECT_EQ(kv().GetInt("AdsWatched", 0), 1);
}

TEST_F(RewardedAdTest, AWatchedVideoShortensTheRunningCountdownsOfCardsZeroToFive) {
  Start();
  int refreshes = 0;
  // Subscribed after Start, since the events belong to the scene of the current session.
  scene().events().Subscribe<core::WithdrawalsChanged>(this,
                                                       [&](const core::WithdrawalsChanged&) { ++refreshes; });
  // Card 0 runs both countdowns; card 2's first has no entry yet (a fresh 23:59:59); card 3's
  // first is nearly done; card 4 runs none; card 5 only its second; card 6 is not a card.
  const std::pair<const char*, std::int32_t> statuses[] = {
      {"Status3Ads0", 1}, {"Status5Ads0", 2}, {"Status3Ads2", 5}, {"Status3Ads3", 1},
      {"Status5Ads5", 1}, {"Status3Ads6", 1}, {"Status5Ads6", 1}};
  // Status3Ads<n> decides whether Time1<n> runs and Status5Ads<n> does the same for Time2<n>. The
  // values 1, 2 and 5 all count as running here.
  for (auto [key, value] : statuses) kv().SetInt(key, value);
  const std::pair<const char*, const char*> before[] = {
      {"Time10", "10:00:00"}, {"Time20", "1.02:00:00"}, {"Time13", "00:10:00"}, {"Time14", "05:00:00"},
      {"Time24", "05:00:00"}, {"Time15", "03:00:00"},   {"Time25", "00:00:00"}, {"Time16", "05:00:00"}};
  for (auto [key, text] : before) kv().SetString(key, text);

  // Identifier 10 has no bonus of its own, so what changes comes from the bookkeeping alone.
  game().PlayRewardedAd(10);

  // Each running countdown loses 30 minutes, also across the day part: 1.02:00:00 becomes
  // 1.01:30:00. There is no stop at zero, so 00:10:00 becomes -00:20:00.
  const std::pair<const char*, const char*> after[] = {
      {"Time10", "09:30:00"},  {"Time20", "1.01:30:00"}, {"Time12", "23:29:59"},
      {"Time13", "-00:20:00"}, {"Time14", "05:00:00"},   {"Time24", "05:00:00"},
      {"Time15", "03:00:00"},  {"Time25", "-00:30:00"},  {"Time16", "05:00:00"}};
  for (auto [key, text] : after) EXPECT_EQ(kv().GetString(key), text) << key;
  EXPECT_FALSE(kv().HasKey("Time22")) << "a countdown that does not run is not written";
  EXPECT_FALSE(kv().HasKey("Time26"));
  // The five are Time10, Time20, Time12, Time13 and Time25.
  EXPECT_EQ(refreshes, 5) << "the page redraws once per countdown shortened";
}

TEST_F(RewardedAdTest, NotificationsTheGameDoesNotSupportAreLoggedAndChangeNothing) {
  Start();
  // Created after Start, so warnings from loading the game do not enter the count of lines below.
  LogCapture log;
  const Entries stored = kv().Entries();
  const engine::AdClientListener& client = ads().client();
  client.abVersion("B");
  client.purchaseSucceeded("cats.pack");
  client.purchaseCancelled("cats.pack");
  client.purchaseError(3, "declined");
  client.incompletePurchases({"cats.pack"});
  client.subscriptionAvailability(true);
  client.startTime(1710061200);
  // Gives an effect put off to a later frame the chance to show before the store is compared.
  Frames(2);
  EXPECT_EQ(kv().Entries(), stored);
  EXPECT_TRUE(tuning().adjustSDKOpen);
  EXPECT_TRUE(Shown("Canvas/TopBar/Cash"));
  const std::vector<std::string> lines = log.lines();
  // One line for each of the seven calls above; a notification that logged twice or not at all
  // would change the count.
  ASSERT_EQ(lines.size(), 7u);
  for (const std::string& line : lines) EXPECT_NE(line.find("not supported"), std::string::npos) << line;
}

}  // namespace
}  // namespace rewards_testing
