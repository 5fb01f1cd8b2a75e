#pragma once

#include <cstdint>
#include <vector>

#include "core/cash_offer_tables.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/widgets.h"

// Cash, the second balance: makes the offers merges earn, pays them after a watched video,
// pays fixed amounts, keeps every Cash display current and opens the rate prompt once. It
// also keeps the tables of the offers (core::CashOfferTables): the merge counts that open
// beds and the offer ranges by Cash bracket.
class CashReward : public engine::BehaviourOf<CashReward>, public core::CashOfferTables {
 public:
  ~CashReward() override;
  static CashReward* Instance;

  // Balance displays (1 to 4) and displays of the amount on offer (5 and 6).
  engine::Text *cashTxt1 = nullptr, *cashTxt2 = nullptr, *cashTxt3 = nullptr, *cashTxt4 = nullptr,
               *cashTxt5 = nullptr, *cashTxt6 = nullptr;
  // The claim button; its run-time listeners go at every new offer.
  engine::Button* btn = nullptr;
  // Cash the developer key F adds per frame held.
  float cashToAdd = 0;
  // The amount on offer, unrounded (0 before the first offer of a run).
  float rand = 0;

  // An offer made this run (the driver reports them).
  struct Offer {
    engine::Vec2 range;
    bool show;
    float amount;
  };
  std::vector<Offer> offers;

  // Makes an offer drawn from `range`; `show` opens the cash reward pop-up.
  void RewardCash(engine::Vec2 range, bool show);
  // Asks for the video that pays the offer (reward 2).
  void ShowCashRewardVideo();
  // Pays the offer on show.
  void RewardCashOnly();
  // Pays a fixed amount (following the rating link pays 100).
  void RewardCashAmount(float amount);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void Methods(engine::MethodTable& t) override;

 private:
  float Cash() const;
  void SetCash(float cash);
  // The balance displays (1 to 4), rounded to two decimals.
  void ShowBalanceRounded();
  // Opens the rate prompt once, when Cash first passes 500 with the Cash features on.
  void ShowRateUs();
  // The developer key A: a watched video's bookkeeping for the first three cards.
  void CountDeveloperAd();
};
