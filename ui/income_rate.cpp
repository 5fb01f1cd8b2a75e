/*
 * Rewrites the income label only when the figure may differ. The callbacks set up in Awake just
 * raise `stale_`; Update does the summing, so several board changes within one frame cost one sum.
 */
#include "ui/income_rate.h"

#include "board/model/board.h"
#include "core/currency.h"
#include "core/currency_generator.h"
#include "core/game_events.h"
#include "core/game_handler.h"
#include "platform/engine/scene.h"
#include "platform/ui/widgets.h"

void IncomeRate::Awake() {
  Subscribe<core::BoardChanged>([this](const core::BoardChanged&) { stale_ = true; });
  InvokeRepeating(1, 1, [this] { stale_ = true; });
}

void IncomeRate::Update() {
  auto* label = gameObject()->GetComponent<engine::Text>();
  GameHandler* game = GameHandler::instance;
  // Leaving before `stale_` is cleared keeps the request alive until both the label and the game
  // exist.
  if (!label || !game) return;
  if (!stale_ && doubled_ == game->doubleMoneyEnabled) return;
  stale_ = false;
  doubled_ = game->doubleMoneyEnabled;
  core::Amount sum = BoardIncomePerSecond(game->board());
  if (doubled_) sum *= 2;
  const std::string amount = "+" + core::AbbreviateLabel(sum).value_or(core::AmountText(sum));
  const std::string text = services().Formatted("{0}/s", {amount});
  if (label->text != text) label->text = text;
}
