/*
 * Fills the value labels of a pop-up card with the player's totals. Opening runs a refresh and
 * then shows the card, and each later update refreshes again while it stays shown. Coins and
 * seconds come from the live Statistics object when there is one, the other values straight from
 * the key-value store.
 */
#include "ui/statistics_panel.h"

#include <cstdio>

#include "core/currency.h"
#include "persistence/statistics.h"
#include "platform/engine/game_object.h"
#include "platform/engine/services.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/widgets.h"
#include "ui/modal_card.h"

namespace {

// 0:00:42, 12:05:00: hours, minutes, seconds in every language.
std::string Clock(std::int64_t seconds) {
  char text[32];
  // 43500 seconds gives 43500 / 3600 = 12, 725 % 60 = 5 and 0, so 12:05:00; hours are not wrapped
  // into days.
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

std::string Coins(const core::Amount& amount) {
  return core::AbbreviateLabel(amount).value_or(core::AmountText(amount));
}

}  // namespace

void StatisticsPanel::Open() {
  Refresh();
  ShowModalCard(scene(), popUp, card);
}

void StatisticsPanel::Close() { HideModalCard(scene(), popUp, card); }

void StatisticsPanel::Update() {
  if (ModalCardShown(popUp)) Refresh();
}

void StatisticsPanel::Refresh() {
  const store::KeyValueStore& kv = *services().store;
  const Statistics* stats = Statistics::instance;
  // A missing key or a negative stored count shows as 0.
  auto count = [&kv](std::string_view key) { return std::to_string(std::max(0, kv.GetInt(key, 0))); };
  const core::Amount coins = stats
                                 ? stats->coinsEarned()
                                 : core::ParseAmount(kv.GetString(Statistics::kCoinsEarned, "0")).value_or(0);
  const std::int64_t seconds = stats ? stats->secondsPlayed() : kv.GetInt(Statistics::kSecondsPlayed, 0);
  // Entry i goes to label i of `values`, so a row added here needs its label at the same place.
  const std::vector<std::string> shown = {
      Clock(seconds),
      count(Statistics::kMergesByHand),
      count(Statistics::kMergesByAutoMerge),
      services().Formatted("Level: {0}", {std::to_string(std::max(1, kv.GetInt("HighestLevel", 1)))}),
      Coins(coins),
      count(Statistics::kCatsBought),
      count(Statistics::kCatsSold),
      count(Statistics::kGiftsOpened),
      count(Statistics::kBalloonsCaught),
      count("AdsWatched"),
      count(Statistics::kDaysPlayed)};
  // Stops at the shorter list and rewrites a label only when its text differs, since this runs on
  // every update while shown.
  for (std::size_t i = 0; i < values.size() && i < shown.size(); ++i)
    if (values[i] && values[i]->text != shown[i]) values[i]->text = shown[i];
}

void StatisticsPanel::VisitFields(engine::FieldVisitor& v) {
  engine::RequiredField(v, "popUp", popUp);
  v.Field("card", card);
  engine::RefField(v, "values", values);
}

void StatisticsPanel::Methods(engine::MethodTable& t) {
  t.Add("Open", [this] { Open(); });
  t.Add("Close", [this] { Close(); });
}
