#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "cashout/card_pipeline.h"
#include "cashout/withdraw_card.h"
#include "core/duration.h"
#include "platform/engine/component.h"

// The withdrawal page: a column of cards, each a Cash goal that, once reached with an account
// bound, runs through ad counts and two countdowns (see cashout/card_pipeline.h). Everything
// it shows is recomputed from the store, so the orders survive restarts; the countdowns run
// down a second per second of game time while the page is shown, and 30 minutes per ad reward
// at any time (core::CountWatchedAd). It pays nothing and never lowers Cash.
class WithdrawalPage_2 : public engine::BehaviourOf<WithdrawalPage_2> {
 public:
  ~WithdrawalPage_2() override;
  static WithdrawalPage_2* Instance;

  // The cards in display order; index i is the card index of the stored keys.
  std::vector<WithdrawCard*> withdrawCards;
  // Status texts of the scene: vStatuses are not read; hStatuses 0, 2 and 4 are the saving
  // stage's and the two waits'.
  std::vector<std::string> vStatuses, hStatuses;
  // Card backgrounds: while saving, and of an order.
  std::vector<std::string> cardImgs;
  // Game time (whole seconds) of the next per-second tick.
  std::int32_t nextUpdate = 1;

  // Recomputes and redraws every card, writing each stage target the first time it is reached.
  void Refresh();
  // Takes a second off every running countdown and redraws the countdowns shown.
  void UpdateEverySecond();
  // The countdown under `key` + i (23:59:59 when absent, or when the entry is not a duration).
  core::Duration Gettime(const std::string& key, std::size_t i) const;
  // What a refresh would do to card i now, without doing it (the driver's state).
  cashout::CardPlan PlanOf(std::size_t i) const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void Methods(engine::MethodTable& t) override;

 private:
  cashout::CardFacts FactsOf(std::size_t i) const;
  void Draw(WithdrawCard& card, const cashout::CardPlan& plan) const;
  // Countdown entries already reported as unreadable.
  mutable std::set<std::string> unreadable_;
};
