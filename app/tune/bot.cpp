/*
 * Plays the game by itself, one turn at a time. Turn takes a JSON snapshot from State and passes
 * it to the move methods, which pick a move and send it to the in-process driver through Send; a
 * refused command comes back as false and is not counted. Advance is where the game clock and
 * played_ move, so the waits for balloons and spins are measured in played game time. A snapshot
 * goes stale as soon as a move succeeds, which is why Turn ends or reads the state again after
 * one.
 */
#include "app/tune/bot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "core/currency.h"
#include "core/currency_generator.h"
#include "core/game_handler.h"
#include "scene/game_state_parts.h"

namespace tune {

using nlohmann::json;

namespace {

const std::string kPopUps = "Canvas/Popups/";
const std::string kGiftButton = "Canvas/PowerUps/Gift/Button";
const std::string kBalloon = "Canvas/Board/Balloon";
const std::string kSpinOpen = "Canvas/BottomBar/SpinButton";
// Built from kPopUps, so it must stay below it: constants of one file are initialised in the order
// they are written.
const std::string kSpinPage = kPopUps + "SpinPage";
const std::string kSellZone = "Canvas/SellZone";
const char* const kTutorialPages[] = {"Buy", "Merge", "Sell", "Panels"};

// The first button that can be pressed answers a pop-up: rewards are taken (they cost no video
// below 600 Cash), everything else is closed.
const std::map<std::string, std::vector<std::string>>& Answers() {
  // The order inside a list is the order of trying. AnswerPopUps stops at the first press that is
  // accepted, so a CloseButton placed before a WatchButton would give the reward away.
  static const std::map<std::string, std::vector<std::string>> answers{
      {"KennelPopUp", {"WatchButton", "CloseButton"}},
      {"AutoMergePopUp", {"WatchButton", "CloseButton"}},
      {"DoubleMoneyPopUp", {"WatchButton", "CloseButton"}},
      {"CashRewardPopUp", {"ClaimButton", "CloseButton"}},
      {"IdleMoneyPopUp", {"ClaimButton", "CloseButton"}},
      {"NewCatPopUp", {"CashOffer/ClaimButton", "OkButton"}},
      {"NewBedPopUp", {"OkButton"}},
      {"Boost", {"OkButton"}},
      {"CrazyMode", {"OkButton"}},
      {"CatShower", {"OkButton"}},
      {"Prize", {"OkButton"}}};
  return answers;
}

// The state reports a pop-up by its bare name, but these four sit one level deeper: "Boost" is
// pressed at "Canvas/Popups/PowerUpParent/Boost/OkButton". Other names are their own path.
std::string PopUpPath(const std::string& name) {
  static const std::map<std::string, std::string> paths{{"Boost", "PowerUpParent/Boost"},
                                                        {"CrazyMode", "PowerUpParent/CrazyMode"},
                                                        {"CatShower", "PowerUpParent/CatShower"},
                                                        {"Prize", "PowerUpParent/Prize"}};
  const auto it = paths.find(name);
  return it == paths.end() ? name : it->second;
}

// State writes a cat as its object name, a number in text form; a plain number is accepted too. A
// name that does not start with a number makes std::stoi throw.
int Level(const json& cat) { return cat.is_string() ? std::stoi(cat.get<std::string>()) : cat.get<int>(); }

// Two open beds holding cats of one level, the lowest such level first.
std::optional<std::pair<int, int>> EqualPair(const json& state) {
  // Holds the first bed found for each level. With levels 3, 1, 3, 1, 1 on beds 0 to 4, the threes
  // give (0, 2), the ones replace it with (1, 3) because 1 < 3, and bed 4 changes nothing.
  std::map<int, int> seen;
  std::optional<std::pair<int, int>> best;
  int bestLevel = 0;
  for (const json& bed : state["beds"]) {
    if (!bed["active"].get<bool>() || bed["cat"].is_null()) continue;
    const int level = Level(bed["cat"]), index = bed["index"].get<int>();
    if (const auto it = seen.find(level); it != seen.end()) {
      if (!best || level < bestLevel) {
        best = std::make_pair(it->second, index);
        bestLevel = level;
      }
    } else {
      seen[level] = index;
    }
  }
  return best;
}

json Bed(int index) { return {{"bed", index}}; }

}  // namespace

Bot::Bot(scene::GameSession& session, double waitStep, double spinEvery)
    : session_(session), driver_(session, 60), waitStep_(waitStep), spinEvery_(spinEvery) {
  // The driver's whole report, for checking that the bot's own view plays the same game.
  if (const char* whole = std::getenv("PURRMERGE_TUNE_WHOLE_STATE"); whole && *whole == '1')
    wholeState_ = true;
}

bool Bot::Send(const json& request) {
  headless::DriverExit exit = headless::DriverExit::None;
  const json reply = driver_.Answer(request, exit);
  return reply.value("ok", false);
}

// Both branches must offer the same keys, since the move methods read either one without knowing
// which it is.
json Bot::State() {
  if (wholeState_) {
    headless::DriverExit exit = headless::DriverExit::None;
    return driver_.Answer({{"cmd", "state"}}, exit)["state"];
  }
  // The parts of the driver's state report that the bot reads, built by the same code; the
  // rest (tuning lists, withdrawal cards, counters) would cost most of the run's time.
  json state = json::object();
  // The automation list holds scene paths. Pop-ups that are absent or inactive are left out, and
  // the rest are given by name, which PopUpPath turns back into a path.
  json popUps = json::array();
  if (auto it = session_.automation().find("popups"); it != session_.automation().end() && it->is_array())
    for (const json& path : *it)
      if (path.is_string())
        if (engine::GameObject* p = session_.scene().Find(path.get<std::string>());
            p && p->activeInHierarchy())
          popUps.push_back(p->name());
  state["popups"] = popUps;
  GameHandler* game = GameHandler::instance;
  state["balance"] = game ? core::AmountText(game->totalCurrency) : "0";
  json beds = json::array(), prices = json::array();
  if (game) {
    const board::Board& board = game->board();
    for (std::size_t index = 0; index < board.BedCount(); ++index) {
      engine::GameObject* bed = board.Bed(index);
      engine::GameObject* cat = board::Board::CatOn(*bed);
      beds.push_back({{"index", index},
                      {"active", board::Board::IsOpen(*bed)},
                      {"cat", cat ? json(cat->name()) : json(nullptr)}});
    }
    for (std::size_t i = 0; i < board.catalogue().size(); ++i) {
      CurrencyGenerator* generator = board.catalogue().Earnings(i);
      // The null keeps the list aligned with the levels: MergeOrBuy reads the price of level n at
      // position n - 1.
      prices.push_back(generator ? json(generator->buyingPrice) : json(nullptr));
    }
  }
  state["beds"] = beds;
  state["prices"] = prices;
  state["highestLevel"] = session_.store().GetInt("HighestLevel", 0);
  scene::DescribeRewards(session_, state);
  scene::DescribeSpin(session_, state);
  scene::DescribeRatingAndTutorial(session_, state);
  scene::DescribePowerUps(session_, state);
  scene::DescribeShop(session_, state);
  return state;
}

// Splits the wait into equal steps close to waitStep_ that add up to `seconds`: 1 second at a
// waitStep_ of 0.3 runs as 3 steps of a third. At least one step runs, however large waitStep_ is;
// it must be above zero.
void Bot::Advance(double seconds) {
  const long long steps = std::max(1LL, std::llround(seconds / waitStep_));
  for (long long i = 0; i < steps; ++i) session_.Step(seconds / static_cast<double>(steps));
  played_ += seconds;
  turnsWithoutTime_ = 0;
}

bool Bot::AnswerPopUps(const json& state) {
  bool answered = false;
  for (const json& popUp : state["popups"]) {
    const std::string name = popUp.get<std::string>();
    // Spin opens and closes this page itself.
    if (name == "SpinPage") continue;
    const std::string base = kPopUps + PopUpPath(name) + "/";
    const auto it = Answers().find(name);
    const std::vector<std::string> buttons =
        it == Answers().end() ? std::vector<std::string>{"CloseButton", "OkButton"} : it->second;
    for (const auto& button : buttons)
      if (Press(base + button)) {
        ++counts_.answers;
        answered = true;
        break;
      }
  }
  return answered;
}

// True means a page is showing, even if the press was refused, so Turn makes no other move under
// the tutorial. The bound of 4 is the length of kTutorialPages.
bool Bot::FinishTutorial(const json& state) {
  const json tutorial = state.value("tutorial", json::object());
  if (tutorial.value("shown", false) && tutorial.contains("page") && !tutorial["page"].is_null()) {
    const int page = tutorial["page"].get<int>();
    if (page >= 0 && page < 4) Press(std::string("Canvas/Tutorial/") + kTutorialPages[page] + "/NextButton");
    return true;
  }
  return false;
}

bool Bot::PutOffRating(const json& state) {
  const json rating = state.value("rating", json::object());
  if (rating.value("shown", false) && rating.value("panel", std::string()) == "stars")
    return Press(kPopUps + "RateWindow/MainPanel/Card/LaterButton");
  return false;
}

void Bot::TouchBalloon(const json& state) {
  if (!state["balloon"].value("shown", false)) {
    balloonSeenAt_ = -1;
    return;
  }
  // A negative time means no balloon is being followed; 0 would not do, as play starts there. A
  // refused tap keeps the time, so the next turn tries again at once.
  if (balloonSeenAt_ < 0) balloonSeenAt_ = played_;
  // It flies in from the right edge: touch it once it is over the board.
  if (played_ - balloonSeenAt_ < 1.5) return;
  if (Send({{"cmd", "tap"}, {"path", kBalloon}})) {
    ++counts_.balloonTouches;
    balloonSeenAt_ = -1;
  }
}

void Bot::Spin() {
  if (!Press(kSpinOpen)) return;
  if (Press(kSpinPage + "/SpinButton")) {
    ++counts_.spins;
    // Waits up to 30 game seconds for the result, with a fresh state for each look. The page is
    // closed afterwards whether or not the wheel could be spun.
    for (int i = 0; i < 60; ++i) {
      Advance(0.5);
      if (State()["spin"].value("panelShown", false)) break;
    }
    Press(kSpinPage + "/ResultPanel/OkButton");
  }
  Press(kSpinPage + "/CloseButton");
}

bool Bot::SellLowest(const json& state) {
  std::optional<std::pair<int, int>> lowest;
  for (const json& bed : state["beds"])
    if (bed["active"].get<bool>() && !bed["cat"].is_null()) {
      // Pairs compare by level first and bed index second, so of two cats of level 2 the one on
      // the lower bed is sold.
      const std::pair<int, int> cat{Level(bed["cat"]), bed["index"].get<int>()};
      if (!lowest || cat < *lowest) lowest = cat;
    }
  if (!lowest) return false;
  if (!Send({{"cmd", "drag"}, {"from", Bed(lowest->second)}, {"to", kSellZone}})) return false;
  ++counts_.sales;
  return true;
}

// Makes at most one move and tells whether it was made. A pair comes before buying, and a sale is
// the last resort, when there is neither a pair nor a free bed. A refused merge returns false
// without trying to buy.
bool Bot::MergeOrBuy(const json& state) {
  if (const auto pair = EqualPair(state)) {
    const bool ok = Send({{"cmd", "drag"}, {"from", Bed(pair->first)}, {"to", Bed(pair->second)}});
    if (ok) ++counts_.merges;
    return ok;
  }
  const bool freeBed = std::any_of(state["beds"].begin(), state["beds"].end(), [](const json& bed) {
    return bed["active"].get<bool>() && bed["cat"].is_null();
  });
  if (!freeBed) return SellLowest(state);
  const json offer = state.value("quickBuy", json());
  if (offer.is_null() || offer.empty()) return false;
  bool affordable;
  if (offer.value("ad", false)) {
    // An ad offer is not compared with the balance; it is taken at 599 Cash and left at 600.
    affordable = state["cash"].get<double>() < 600;
  } else {
    const auto balance = core::ParseAmount(state["balance"].get<std::string>());
    const int level = offer["level"].get<int>();
    const json& price = state["prices"][static_cast<std::size_t>(level - 1)];
    // The price may be text or a number, so a number is turned into text for the parser. If either
    // amount fails to parse, the offer counts as too dear.
    const auto cost = core::ParseAmount(price.is_string() ? price.get<std::string>() : price.dump());
    affordable = balance && cost && *balance >= *cost;
  }
  if (affordable && Press("Canvas/BottomBar/QuickBuy/" + offer["name"].get<std::string>())) {
    ++counts_.buys;
    return true;
  }
  return false;
}

void Bot::Turn() {
  // Moves that take no game time (answers, spins, a tutorial page) cannot hold the clock for
  // ever: a game that keeps asking for the same answer still moves on.
  if (++turnsWithoutTime_ > 50) {
    turnsWithoutTime_ = 0;
    Advance(1);
    return;
  }
  json state = State();
  if (state.value("video", json::object()).value("shown", false)) {
    Advance(1);  // a rewarded video plays to its end
    return;
  }
  // The first of these to act ends the turn without moving the clock, so the next turn sees the
  // game after the answer.
  if (FinishTutorial(state) || PutOffRating(state) || AnswerPopUps(state)) return;
  TouchBalloon(state);
  if (played_ >= nextSpin_) {
    // Set before spinning, so the interval runs from the start of one visit to the wheel to the
    // next, and a refused spin also waits its full interval.
    nextSpin_ = played_ + spinEvery_;
    Spin();
    return;
  }
  if (state["gift"].value("shown", false) && Press(kGiftButton)) ++counts_.giftTaps;
  // A few moves a second at most, as a quick player makes them.
  for (int i = 0; i < 3; ++i) {
    // On a full board without a pair, the first pass sells, the second can buy into the freed bed
    // and the third can merge, each from a new state.
    if (!MergeOrBuy(state)) break;
    state = State();
  }
  Advance(1);
}

}  // namespace tune
