#include "core/currency_generator.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "board/model/board.h"
#include "core/currency.h"
#include "core/game_handler.h"
#include "platform/engine/scene.h"
#include "platform/ui/widgets.h"

namespace {
// A cat's first child holds its indicators: child 1 the income floater, child 2 the doubled one.
constexpr std::size_t kIndicators = 0;
// Seconds between the floaters of neighbouring beds.
constexpr double kFloaterStagger = 0.2;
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
  const double phase = FloaterPhase(cat);
  if (phase <= 0) {
    ShowFloater(doubled);
  } else {
    Invoke(phase, [this, doubled] { ShowFloater(doubled); });
  }

  const auto income = core::ParseAmount(currencyPerSecond);
  if (!income) {
    spdlog::error("cat {}: its income \"{}\" is not an amount", cat.name(), currencyPerSecond);
    return;
  }
  if (game) game->UpdateCurrency(doubled ? core::Amount(*income * 2) : *income);
}

void CurrencyGenerator::ShowFloater(bool doubled) {
  engine::GameObject* indicators = gameObject()->GetChild(kIndicators);
  engine::GameObject* normal = indicators ? indicators->GetChild(1) : nullptr;
  engine::GameObject* twice = indicators ? indicators->GetChild(2) : nullptr;
  engine::GameObject* shown = doubled ? twice : normal;
  if (engine::GameObject* hidden = doubled ? normal : twice) hidden->SetActive(false);
  if (!shown) return;
  shown->SetActive(true);
  if (auto* animator = shown->GetComponent<engine::Animator>()) {
    animator->enabled = true;
    animator->Play("FloatingCurrency");
  }
}

double CurrencyGenerator::FloaterPhase(const engine::GameObject& cat) {
  // Cats restored together tick together; their floaters take turns by the bed's place in the
  // grid, so no two side by side or one above the other rise at once.
  const engine::GameObject* bed = cat.parent();
  const engine::GameObject* grid = bed ? bed->parent() : nullptr;
  const auto* layout = grid ? grid->GetComponent<engine::GridLayout>() : nullptr;
  if (!layout) return 0;
  std::int32_t index = 0;
  for (const engine::GameObject* child : grid->Children()) {
    if (child == bed) break;
    if (child->activeSelf()) ++index;
  }
  const std::int32_t columns = std::max<std::int32_t>(layout->columns, 1);
  const std::int32_t row = index / columns, column = index % columns;
  return kFloaterStagger * ((row % 2) * 2 + column % 2);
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
