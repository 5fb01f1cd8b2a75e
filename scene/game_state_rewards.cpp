// The driver's view of Cash, videos and achievements.
#include "core/cash_text.h"
#include "core/game_handler.h"
#include "persistence/achievements.h"
#include "platform/store/key_value_store.h"
#include "rewards/cash_reward.h"
#include "scene/game_state_parts.h"

namespace scene {

using nlohmann::json;

// Cash and the counters come straight from the store, so they need no controller to be present.
void DescribeRewards(GameSession& session, json& state) {
  store::KeyValueStore& kv = session.store();
  const float cash = kv.GetFloat("Cash", 0);
  state["cash"] = cash;
  state["cashText"] = core::CashText(cash);
  state["adsWatched"] = kv.GetInt("AdsWatched", 0);
  if (GameHandler::instance) state["videoRewardId"] = GameHandler::instance->videoRewardId;

  // Visibility follows whether a value exists, not its size: a video with 0 seconds left is still
  // reported as shown.
  const auto left = session.ads().VideoSecondsLeft();
  state["video"] = {{"shown", left.has_value()},
                    {"secondsLeft", left ? json(*left) : json(nullptr)},
                    {"played", session.ads().videosShown},
                    {"closedEarly", session.ads().videosClosedEarly}};

  if (CashReward* cashReward = CashReward::Instance) {
    // Only the newest offer is detailed, both as a number and as formatted text. Null means no
    // offer was made yet, while a missing key means there is no CashReward.
    json offer = nullptr;
    if (!cashReward->offers.empty()) {
      const auto& last = cashReward->offers.back();
      offer = {{"amount", last.amount}, {"shown", core::CashText(last.amount)}, {"withPopUp", last.show}};
    }
    state["cashOffer"] = offer;
    state["cashOffers"] = cashReward->offers.size();
  }

  if (Achievements* a = Achievements::instance) {
    json list = json::array();
    for (std::size_t i = 0; i < Achievements::kCounters; ++i) {
      const Achievements::Row& row = Achievements::Rows()[i];
      // The counter's name is the button field without its last six characters, so a 14-character
      // field gives its first 8. The count is read through the row's pointer to member, which lets
      // one table serve every counter.
      list.push_back(
          {{"counter", std::string(row.buttonField).substr(0, std::string(row.buttonField).size() - 6)},
           {"daily", i >= Achievements::kAchievements},
           {"count", a->*row.counter},
           {"target", row.target},
           {"claimable", a->Claimable(i)},
           {"claimed", kv.GetInt(Achievements::ClaimKey(i), 0) == 1}});
    }
    state["achievements"] = list;
  }
  // Holds only what went through the session's own recording opener; addresses sent to an opener
  // set by a front end are not added.
  state["openedUrls"] = session.recordedUrls().opened;
}

}  // namespace scene
