// The shipped tuning sheets played for weeks by a simulated player: each day the game starts
// (the daily reset), the player merges a set number of times, claims every Cash offer from its
// pop-up and closes every other pop-up. Cash must pass 600, after which claims play a video; the
// daily limit must stop offers on a busy day; and the pace is the one docs/economy.md gives.
#include <map>
#include <optional>
#include <ostream>

#include "tests/rewards/game_fixture.h"

namespace rewards_testing {
namespace {

constexpr const char* kOfferPopUp = "Canvas/Popups/CashRewardPopUp";
constexpr const char* kRatingPanel = "Canvas/Popups/RateWindow/MainPanel";
// The highest Cash bracket of the shipped sheets: above it no offer is made.
constexpr float kLastBracket = 1500;

struct Pace {
  int mergesPerDay;
  // Days of play after which Cash first reached 600 and passed 1500, as docs/economy.md gives
  // them; the draws of another seed may move them by a day or two.
  int daysTo600, daysTo1500;
  bool dailyLimitMet;
};

void PrintTo(const Pace& pace, std::ostream* os) { *os << pace.mergesPerDay << " merges a day"; }

class ShippedTuning : public GameTest, public ::testing::WithParamInterface<Pace> {
 public:
  // What a day of play saw.
  struct Day {
    int offers = 0, claims = 0, videoClaims = 0, mergesWithoutOffer = 0;
  };

  // Claims the Cash offer on show; closes every other pop-up, and puts off the rating window
  // that a third start of the game brings.
  void AnswerPopUps(Day& day) {
    if (Shown(kRatingPanel)) ASSERT_TRUE(Click(std::string(kRatingPanel) + "/Card/LaterButton"));
    for (engine::GameObject* popUp : nav().popUps) {
      if (!popUp->activeSelf()) continue;
      if (popUp->Path() == kOfferPopUp) {
        Claim(day);
      } else if (engine::GameObject* close =
                     popUp->Find("CloseButton") ? popUp->Find("CloseButton") : popUp->Find("OkButton")) {
        ASSERT_TRUE(close->GetComponent<engine::Button>()->Press()) << popUp->Path();
      } else {
        FAIL() << popUp->Path() << " has no way to close it";
      }
    }
  }

  void Claim(Day& day) {
    const float before = kv().GetFloat("Cash", 0);
    const int videos = ads().videosShown;
    ASSERT_TRUE(Click(std::string(kOfferPopUp) + "/ClaimButton"));
    ++day.claims;
    if (before < 600) {
      EXPECT_GT(kv().GetFloat("Cash", 0), before) << "paid at once";
      EXPECT_EQ(ads().videosShown, videos);
      return;
    }
    // The video plays first; the offer is paid when it ends.
    ++day.videoClaims;
    EXPECT_EQ(ads().videosShown, videos + 1);
    EXPECT_EQ(kv().GetFloat("Cash", 0), before);
    Frames(1);
    EXPECT_TRUE(Shown("Canvas/VideoOverlay/Panel"));
    EXPECT_EQ(kv().GetFloat("Cash", 0), before);
    for (int i = 0; i < 30 && Shown("Canvas/VideoOverlay/Panel"); ++i) Frames(1);
    EXPECT_FALSE(Shown("Canvas/VideoOverlay/Panel"));
    EXPECT_GT(kv().GetFloat("Cash", 0), before);
  }

  // One merge of two cats of the lowest level that has a pair, placing kittens (the cats a
  // player buys) on free beds until there is one.
  void MergeOnce(Day& day) {
    board::Board& board = game().board();
    std::optional<std::pair<std::size_t, std::size_t>> pair;
    while (!(pair = LowestPair())) {
      engine::GameObject* bed = board.FirstFreeBed();
      ASSERT_NE(bed, nullptr) << "no pair and no free bed";
      board.Place(0, *bed);
    }
    const std::int64_t merges = game().numberOfMerges;
    const std::size_t offers = cash().offers.size();
    const std::int32_t paidToday = kv().GetInt("TimesCashRewardedToday", 0);
    Drag(pair->first, pair->second);
    ASSERT_EQ(game().numberOfMerges, merges + 1) << "the drag merged nothing";
    day.offers += static_cast<int>(cash().offers.size() - offers);
    if (cash().offers.size() == offers && kv().GetFloat("Cash", 0) <= kLastBracket) {
      // The only thing that holds an offer back below the last bracket: the day's limit (more
      // offers paid than row 1's b, at most its a).
      ++day.mergesWithoutOffer;
      EXPECT_GT(paidToday, 40);
      EXPECT_LE(paidToday, 80);
    }
  }

  std::optional<std::pair<std::size_t, std::size_t>> LowestPair() {
    const board::Board& board = game().board();
    std::map<std::size_t, std::size_t> firstOfLevel;
    std::optional<std::pair<std::size_t, std::size_t>> best;
    std::size_t bestLevel = SIZE_MAX;
    for (std::size_t i = 0; i < board.BedCount(); ++i) {
      engine::GameObject* cat = board.CatOn(i);
      if (!board::Board::IsOpen(*board.Bed(i)) || !cat) continue;
      const std::size_t level = *board.PositionOf(*cat);
      const auto [it, fresh] = firstOfLevel.emplace(level, i);
      if (!fresh && level < bestLevel && board.catalogue().CanMerge(level)) {
        best = {i, it->second};
        bestLevel = level;
      }
    }
    return best;
  }
};

TEST_P(ShippedTuning, APlayerPassesSixHundredCashThenClaimsWithVideosUpToTheLastBracket) {
  const Pace pace = GetParam();
  // A whole season is many lines of merge bookkeeping; only problems are of interest here.
  struct QuietLog {
    spdlog::level::level_enum was = spdlog::get_level();
    QuietLog() { spdlog::set_level(spdlog::level::warn); }
    ~QuietLog() { spdlog::set_level(was); }
  } quiet;
  scene::SessionDef def = Def();
  def.memoryStore = false;
  def.ads.videoSeconds = 0.05;

  std::optional<int> dayOf600, dayOf1500;
  int daysStopped = 0, videoClaims = 0;
  for (int d = 0; d < 90 && !dayOf1500; ++d) {
    SCOPED_TRACE(testing::Message() << "day " << d + 1);
    def.startUnixSeconds = kMorning + d * kDay;
    def.seed = static_cast<std::uint64_t>(d + 1);  // each day draws its own offers
    if (d == 0) {
      Start(def);
    } else {
      Restart(def);
    }
    ASSERT_EQ(kv().GetInt("TimesCashRewardedToday", -1), 0) << "a new day starts with no offer paid";
    Day day;
    for (int m = 0; m < pace.mergesPerDay; ++m) {
      AnswerPopUps(day);
      MergeOnce(day);
      if (HasFatalFailure()) break;
    }
    AnswerPopUps(day);
    if (HasFatalFailure()) break;
    const float cash = kv().GetFloat("Cash", 0);
    if (cash >= 600 && !dayOf600) dayOf600 = d + 1;
    if (cash > kLastBracket) dayOf1500 = d + 1;
    daysStopped += day.mergesWithoutOffer > 0 ? 1 : 0;
    videoClaims += day.videoClaims;
  }

  ASSERT_TRUE(dayOf600 && dayOf1500) << "Cash stayed at " << kv().GetFloat("Cash", 0);
  EXPECT_NEAR(*dayOf600, pace.daysTo600, 1);
  EXPECT_NEAR(*dayOf1500, pace.daysTo1500, 2);
  EXPECT_GT(videoClaims, 0);
  EXPECT_EQ(daysStopped > 0, pace.dailyLimitMet);
  std::printf("%d merges a day: 600 Cash on day %d, above 1500 on day %d, %d claims with a video\n",
              pace.mergesPerDay, *dayOf600, *dayOf1500, videoClaims);

  // Above the last bracket merges make no offer at all.
  Day day;
  for (int m = 0; m < 20; ++m) MergeOnce(day);
  EXPECT_EQ(day.offers, 0);
}

INSTANTIATE_TEST_SUITE_P(MergesPerDay, ShippedTuning,
                         ::testing::Values(Pace{200, 13, 60, false}, Pace{300, 11, 51, true}),
                         [](const ::testing::TestParamInfo<Pace>& info) {
                           return "At" + std::to_string(info.param.mergesPerDay);
                         });

}  // namespace
}  // namespace rewards_testing
