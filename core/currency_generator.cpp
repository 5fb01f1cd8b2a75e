#include "core/currency_generator.h"

#include <spdlog/spdlog.h>

#include "board/model/board.h"
#include "core/currency.h"
#include "core/game_handler.h"
#include "platform/engine/scene.h"

namespace {
// A cat's first child holds its indicators: child 1 the income floater, child 2 the doubled one.
constexpr std::size_t kIndicators = 0;
}  // namespace

void CurrencyGenerator::Start() {
  // Templates never start, so only cats in play tick; the call dies with the cat.
  InvokeRepeating(1, 1, [this] { GenerateCurrency(); });
}

void CurrencyGenerator::VisitFields(engine::FieldVisitor& v) {
  v.Field("buyingPrice", buyingPrice);
  v.Field("currencyPerSecond", currencyPerSecond);
}

void CurrencyGenerator::GenerateCurrency() {
  engine::GameObject& cat = *gameObject();
  engine::Tweens& tweens = scene().tweens();
  // A pop that was killed (a merge or a sale stops the cat's tweens) never reports its end.
  if (popsRunning_ == 0 || !tweens.IsTweening(cat)) {
    rest_ = {cat.localScale.x, cat.localScale.y, 0};
    popsRunning_ = 0;
  }
  ++popsRunning_;
  const engine::Vec3 rest = rest_;
  // The tweens die with the cat, and this generator with it, so `this` outlives them.
  tweens.Scale(cat, {rest.x + 3, rest.y + 3, 0}, 0.2f).OnComplete([this, &cat, &tweens, rest] {
    tweens.Scale(cat, rest, 0.1f).OnComplete([this, &cat, rest] {
      cat.localScale = rest;
      if (popsRunning_ > 0) --popsRunning_;
    });
  });

  GameHandler* game = GameHandler::instance;
  const bool doubled = game && game->doubleMoneyEnabled;
  engine::GameObject* indicators = cat.GetChild(kIndicators);
  engine::GameObject* normal = indicators ? indicators->GetChild(1) : nullptr;
  engine::GameObject* twice = indicators ? indicators->GetChild(2) : nullptr;
  engine::GameObject* shown = doubled ? twice : normal;
  if (engine::GameObject* hidden = doubled ? normal : twice) hidden->SetActive(false);
  if (shown) {
    shown->SetActive(true);
    if (auto* animator = shown->GetComponent<engine::Animator>()) {
      animator->enabled = true;
      animator->Play("FloatingCurrency");
    }
  }

  const auto income = core::ParseAmount(currencyPerSecond);
  if (!income) {
    spdlog::error("cat {}: its income \"{}\" is not an amount", cat.name(), currencyPerSecond);
    return;
  }
  if (game) game->UpdateCurrency(doubled ? core::Amount(*income * 2) : *income);
}

core::Amount BoardIncomePerSecond(const board::Board& board) {
  core::Amount sum = 0;
  for (engine::GameObject* bed : board.Beds()) {
    engine::GameObject* cat = board::Board::CatOn(*bed);
    if (!cat || !board::Board::IsBed(bed)) continue;
    const auto* earnings = cat->GetComponent<CurrencyGenerator>();
    if (const auto income = earnings ? core::ParseAmount(earnings->currencyPerSecond) : std::nullopt)
      sum += *income;
  }
  return sum;
}
