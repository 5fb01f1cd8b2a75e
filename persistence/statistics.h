#pragma once

#include <cstdint>
#include <string_view>

#include "core/currency.h"
#include "platform/engine/component.h"

namespace store {
class KeyValueStore;
}

// The player's statistics: lifetime counters kept in the store, counted from the game's own events
// (merges by hand and by auto-merge, cats bought and sold, gifts, balloons), the days on which the
// game was played, the time played and the coins earned. Counters are written as they change; the
// time and the coins, which change every frame and every income tick, at every 15 seconds of play
// and at pause and quit.
class Statistics : public engine::BehaviourOf<Statistics> {
 public:
  ~Statistics() override;
  static Statistics* instance;

  // Stored keys.
  static constexpr std::string_view kSecondsPlayed = "StatSecondsPlayed", kMergesByHand = "StatMergesByHand",
                                    kMergesByAutoMerge = "StatMergesByAutoMerge",
                                    kCoinsEarned = "StatCoinsEarned", kCatsBought = "StatCatsBought",
                                    kCatsSold = "StatCatsSold", kGiftsOpened = "StatGiftsOpened",
                                    kBalloonsCaught = "StatBalloonsCaught", kDaysPlayed = "StatDaysPlayed",
                                    kLastDayPlayed = "StatLastDayPlayed";

  // Time played in whole seconds and coins earned, up to this moment.
  std::int64_t secondsPlayed() const;
  const core::Amount& coinsEarned() const { return coins_; }
  // Writes the time and coins now.
  void Save();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  double unsaved_ = 0;  // seconds played since the last save
  double sinceSave_ = 0;
  std::int32_t storedSeconds_ = 0;
  core::Amount coins_ = 0;
  // The balance restored at the start is no income: coins count from the first frame.
  bool counting_ = false;
};
