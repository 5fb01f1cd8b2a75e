#pragma once

#include <string>

#include "core/currency.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace board {
class Board;
}

// Every cat's income: once a second it pays `currencyPerSecond` (twice that during double
// income), pops the cat and plays the floating-income indicator.
class CurrencyGenerator : public engine::BehaviourOf<CurrencyGenerator> {
 public:
  // Price of one cat of this level, as decimal text; raised in memory by purchases.
  std::string buyingPrice = "0";
  // Income per tick, as decimal text.
  std::string currencyPerSecond = "0";

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void GenerateCurrency();
  // Shows the normal or the doubled indicator and plays it.
  void ShowFloater(bool doubled);
  // When this cat's floater rises after its tick, by its bed's place in the grid.
  static double FloaterPhase(const engine::GameObject& cat);

  // The scale the cat rests at while its pops run: a tick during a pop (one long frame
  // covering it) must not take the popped scale for the resting one.
  engine::Vec3 rest_;
  int popsRunning_ = 0;
};

// What the cats on the board's open beds earn a second together, before any doubling; a cat
// without an income, or with an unreadable one, adds nothing.
core::Amount BoardIncomePerSecond(const board::Board& board);
