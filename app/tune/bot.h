#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "frontends/headless/driver.h"
#include "scene/game_session.h"

namespace tune {

// What the bot did, by kind of move.
struct BotCounts {
  int merges = 0, buys = 0, giftTaps = 0, balloonTouches = 0, spins = 0, answers = 0, sales = 0;
};

// The end-to-end tests' bot (tests/e2e/bot_player.py) in the same process as the game: it
// answers every pop-up, merges equal pairs (lowest level first), buys what the quick-buy bar
// offers when it can pay, sells the lowest cat from a full board without a pair, taps the
// gift box, touches balloons and spins the wheel every five minutes. Its moves go through
// the automation driver's commands, as the Python bot's do; only the waiting between moves
// runs in steps of `waitStep` game seconds instead of the driver's frames, which is what makes
// hours of play take seconds.
class Bot {
 public:
  Bot(scene::GameSession& session, double waitStep, double spinEvery = 300);

  // Plays until `played()` reaches `seconds`; `afterSecond` runs after every second of play.
  template <typename Each>
  void PlayUntil(double seconds, Each&& afterSecond) {
    stop_ = false;
    while (played_ < seconds && !stop_) {
      Turn();
      afterSecond();
    }
  }
  // One turn: a look at the game, the moves it allows, then a second of waiting.
  void Turn();

  // Ends PlayUntil after the current second.
  void Stop() { stop_ = true; }
  double played() const { return played_; }
  const BotCounts& counts() const { return counts_; }
  // The state as the driver reports it.
  nlohmann::json State();

 private:
  bool Send(const nlohmann::json& request);
  bool Press(const std::string& path) { return Send({{"cmd", "click"}, {"path", path}}); }
  bool AnswerPopUps(const nlohmann::json& state);
  bool FinishTutorial(const nlohmann::json& state);
  bool PutOffRating(const nlohmann::json& state);
  void TouchBalloon(const nlohmann::json& state);
  void Spin();
  bool MergeOrBuy(const nlohmann::json& state);
  bool SellLowest(const nlohmann::json& state);
  void Advance(double seconds);

  scene::GameSession& session_;
  headless::Driver driver_;
  double waitStep_, spinEvery_;
  double played_ = 0, nextSpin_ = 60;
  double balloonSeenAt_ = -1;
  int turnsWithoutTime_ = 0;
  bool stop_ = false;
  bool wholeState_ = false;
  BotCounts counts_;
};

}  // namespace tune
