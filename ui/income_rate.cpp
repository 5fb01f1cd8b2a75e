#include "ui/income_rate.h"

#include "board/model/board.h"
#include "core/currency.h"
#include "core/currency_generator.h"
#include "core/game_handler.h"
#include "platform/engine/scene.h"
#include "platform/ui/widgets.h"

void IncomeRate::Update() {
  auto* label = gameObject()->GetComponent<engine::Text>();
  GameHandler* game = GameHandler::instance;
  if (!label || !game) return;
  core::Amount sum = 0;
  const board::Board& board = game->board();
  for (engine::GameObject* bed : board.Beds()) {
    engine::GameObject* cat = board::Board::CatOn(*bed);
    if (!cat || !board::Board::IsBed(bed)) continue;
    const auto* earnings = cat->GetComponent<CurrencyGenerator>();
    if (const auto income = earnings ? core::ParseAmount(earnings->currencyPerSecond) : std::nullopt)
      sum += *income;
  }
  if (game->doubleMoneyEnabled) sum *= 2;
  const std::string amount = "+" + core::AbbreviateLabel(sum).value_or(core::AmountText(sum));
  const std::string text = services().Formatted("{0}/s", {amount});
  if (label->text != text) label->text = text;
}
