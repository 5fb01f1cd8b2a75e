/*
 * Writes a snapshot of the running game into a JSON object. DescribeGame starts with the loading
 * screen, tuning and language, which can be reported without a GameHandler, then adds the board,
 * prices, counters and notices and passes the same object to the Describe functions for the
 * remaining areas. Most values come from live components found through static instance pointers,
 * while the purchase counters and highest level come from the session's store. A missing component
 * leaves its keys out, and a missing label or widget mostly shows as null.
 */
#include "scene/game_state.h"

#include "config/google_sheets_data_load.h"
#include "core/currency_generator.h"
#include "core/game_handler.h"
#include "platform/store/key_value_store.h"
#include "rewards/cash_reward.h"
#include "scene/game_state_parts.h"
#include "services/adjust.h"
#include "ui/loading_screen.h"
#include "ui/navigation.h"
#include "ui/translations.h"

namespace scene {

using nlohmann::json;

namespace {

void DescribeLoading(json& state) {
  if (LoadinScreen* loading = LoadinScreen::instance) {
    // Both arms of each choice are wrapped in json because the conditional operator needs a common
    // type. A missing label or slider gives null, while a missing retry button gives false.
    state["loading"] = {{"shown", loading->gameObject()->activeInHierarchy()},
                        {"text", loading->loadingTxt ? json(loading->loadingTxt->text) : json(nullptr)},
                        {"progress", loading->slider ? json(loading->slider->value()) : json(nullptr)},
                        {"retryShown", loading->button && loading->button->activeInHierarchy()},
                        {"error", loading->error}};
  }
  if (Adjust::Instance) state["sdkInitialized"] = Adjust::Instance->isInitialized;
  GoogleSheetsDataLoad* t = GoogleSheetsDataLoad::instance;
  // Without the sheet loader there is neither "featureSwitch" nor "tuning", even if a CashReward
  // exists.
  if (!t) return;
  state["featureSwitch"] = t->adjustSDKOpen;
  json tuning = {{"randomPointsRewarded", t->randomPointsRewarded},
                 {"buyablePetLeves", t->buyablePetLeves},
                 {"unlockablePetLevels", t->unlockablePetLevels},
                 {"displayPetLevelRanges", t->displayPetLevelRanges},
                 {"adBuyRates", t->adBuyRates},
                 {"boostPetLevels", t->boostPetLevels},
                 {"displayRefreshRate", t->displayRefreshRate},
                 {"countries", t->countries},
                 {"dailyRewardsEarned", t->dailyRewardsEarned},
                 {"perMerges", t->perMerges},
                 {"cashRewardAmountRange", t->cashRewardAmountRange},
                 {"items", t->items},
                 {"iPhone1", t->iPhone1},
                 {"iPhone2", t->iPhone2},
                 {"iphone4", t->iphone4},
                 {"iphone10", t->iphone10},
                 {"airpod1", t->airpod1},
                 {"airpod2", t->airpod2},
                 {"airpod4", t->airpod4},
                 {"airpod10", t->airpod10},
                 {"points", t->points},
                 {"downloads", t->downloadsDone},
                 {"failedDownloads", t->downloadsFailed},
                 {"sources", t->sheetSources}};
  if (CashReward* cash = CashReward::Instance) {
    auto pairs = [](const std::vector<engine::Vec2>& ranges) {
      json list = json::array();
      // `list` is already an array, so the braces append a two-element array: a range from 1 to 5
      // becomes one [x, y] entry.
      for (auto r : ranges) list.push_back({r.x, r.y});
      return list;
    };
    tuning["rewardRanges"] = pairs(cash->rewardRanges);
    tuning["levelUpRewardRanges"] = pairs(cash->levelUpRewardRanges);
  }
  state["tuning"] = tuning;
}

}  // namespace

void DescribeGame(GameSession& session, json& state) {
  DescribeLoading(state);
  if (const Translations* t = Translations::instance; t && t->languagesDd) {
    const engine::Dropdown& dd = *t->languagesDd;
    // The selected option can lie outside the list: with three options, a value of 3 or -1 is
    // still reported as "option", but "text" is null.
    const auto option = dd.value();
    state["language"] = {{"option", option},
                         {"text", option >= 0 && static_cast<std::size_t>(option) < dd.options.size()
                                      ? json(dd.options[static_cast<std::size_t>(option)])
                                      : json(nullptr)}};
  }
  GameHandler* game = GameHandler::instance;
  // Everything below needs the game, so a state taken before it exists ends with the loading,
  // tuning and language parts.
  if (!game) return;
  // The balance comes from the amount itself and "balanceText" from the label on screen; nothing
  // here makes the two agree.
  state["balance"] = core::AmountText(game->totalCurrency);
  if (game->totalCurrencyText) state["balanceText"] = game->totalCurrencyText->text;

  const board::Board& board = game->board();
  json beds = json::array();
  // Closed beds are listed too, with "active" false, so an entry's place in the array equals its
  // bed index.
  for (std::size_t index = 0; index < board.BedCount(); ++index) {
    engine::GameObject* bed = board.Bed(index);
    engine::GameObject* cat = board::Board::CatOn(*bed);
    beds.push_back({{"index", index},
                    {"active", board::Board::IsOpen(*bed)},
                    {"cat", cat ? json(cat->name()) : json(nullptr)}});
  }
  state["beds"] = beds;
  state["activeBeds"] = board.OpenBedCount();
  if (auto* grid = board.grid().GetComponent<engine::GridLayout>()) {
    state["gridLayout"] = {
        {"columns", grid->columns},
        {"padding", {grid->paddingLeft, grid->paddingRight, grid->paddingTop, grid->paddingBottom}},
        {"spacing", {grid->spacing.x, grid->spacing.y}},
        {"cellSize", {grid->cellSize.x, grid->cellSize.y}}};
  }

  json prices = json::array();
  json bought = json::object();
  for (std::size_t i = 0; i < board.catalogue().size(); ++i) {
    CurrencyGenerator* generator = board.catalogue().Earnings(i);
    // A catalogue entry without a generator adds null rather than being skipped, which keeps
    // prices[i] in step with "cat" + i below.
    prices.push_back(generator ? json(generator->buyingPrice) : json(nullptr));
    const std::string key = "cat" + std::to_string(i);
    // Read from the store, with 0 for a cat that has no entry; the first catalogue entry uses the
    // key "cat0".
    bought[key] = session.store().GetInt(key, 0);
  }
  state["prices"] = prices;
  state["catCounters"] = bought;
  state["numberOfMerges"] = game->numberOfMerges;
  state["currentMerges"] = game->currentMerges;
  state["perMerges"] = game->perMerges;
  state["highestLevel"] = session.store().GetInt("HighestLevel", 0);
  // "shown" follows the label's parent, not the label itself; without a label or a parent it is
  // false.
  state["autoMerge"] = {
      {"timer", game->autoMergeTimer},
      {"text", game->autoMergetimerText ? json(game->autoMergetimerText->text) : json(nullptr)},
      {"shown", game->autoMergetimerText && game->autoMergetimerText->gameObject()->parent() &&
                    game->autoMergetimerText->gameObject()->parent()->activeInHierarchy()}};
  state["doubleMoneyEnabled"] = game->doubleMoneyEnabled;

  if (Navigation* nav = Navigation::instance) {
    state["uiEnabled"] = nav->uiEnabled;
    const auto& notices = nav->notices();
    // Keeps the last ten notices, oldest first: 13 notices start at 3, and 4 start at 0. The
    // comparison is needed because the sizes are unsigned and 4 - 10 would wrap to a huge number.
    const std::size_t from = notices.size() > 10 ? notices.size() - 10 : 0;
    state["notices"] =
        json(std::vector<std::string>(notices.begin() + static_cast<std::ptrdiff_t>(from), notices.end()));
  }
  // These parts run whether or not a Navigation exists, but not without a GameHandler, because of
  // the early return above.
  DescribeRewards(session, state);
  DescribeSpin(session, state);
  DescribeRatingAndTutorial(session, state);
  DescribeCashout(session, state);
  DescribePowerUps(session, state);
  DescribeShop(session, state);
}

}  // namespace scene
