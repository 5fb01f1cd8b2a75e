/*
 * Decides what one refresh of a withdrawal card shows, purely from the goals and stored values
 * passed in. PlanCard settles the hidden, saving and bind prompt stages itself and hands the rest
 * to PlanOrder, which walks the five ad targets in order and stops at the first stage not yet
 * finished. A target met for the first time is returned in `newTargets`, and the caller has to
 * store it: otherwise the next refresh would work it out afresh from a higher ad count and the
 * goal would keep moving away.
 */
#include "cashout/card_pipeline.h"

#include <climits>

#include "core/cash_text.h"

namespace cashout {
namespace {

// Where each stage counted in ads sits on the vertical timeline, and the waits between them.
constexpr float kActivationValue = 15, kFirstWaitValue = 30, kSecondActivationValue = 60,
                kSecondWaitValue = 75, kDeliveryValue = 100;

// Needs `more` to be zero or above, as the entries of kStageAds are; a negative one would overflow
// the subtraction in the check.
std::int32_t AddAds(std::int32_t watched, std::int32_t more) {
  // A count at its limit gives a target at the limit instead of wrapping round.
  return watched > INT32_MAX - more ? INT32_MAX : watched + more;
}

// The ad count progress of a stage: the figure and the bar.
void ShowAds(CardPlan& plan, std::int32_t watched, std::int32_t target) {
  plan.current = std::to_string(watched) + "/" + std::to_string(target);
  plan.barMax = static_cast<float>(target);
  plan.barValue = static_cast<float>(watched);
}

// The look every stage of an order shares.
void ShowOrder(CardPlan& plan, float vertical, bool bar) {
  plan.orderLook = true;
  plan.vBarShown = true;
  plan.vBarValue = vertical;
  plan.barShown = bar;
}

// Reads target `k`, writing it first when the stage is reached for the first time.
std::int32_t Target(CardPlan& plan, const CardFacts& facts, std::size_t k) {
  // Zero means not started. With 12 ads watched, target 0 becomes 12 + 30 = 42 and, once stored,
  // stays 42 however many ads follow.
  if (facts.targets[k] != 0) return facts.targets[k];
  const std::int32_t target = AddAds(facts.adsWatched, kStageAds[k]);
  plan.newTargets.push_back({k, target});
  return target;
}

// Each target starts from the ad count at the refresh that reaches its stage, not from the target
// before. If target 0 is 42 and is met exactly, target 1 is 42 + 48 = 90; if the countdown holds
// the card until 95 ads, target 2 is 95 + 80 = 175.
void PlanOrder(CardPlan& plan, const CardFacts& facts, const StatusTexts& texts) {
  const std::int32_t watched = facts.adsWatched;
  const std::int32_t activation = Target(plan, facts, 0);
  if (watched < activation) {
    plan.stage = CardStage::Activation;
    plan.status = ActivationText(activation - watched);
    ShowAds(plan, watched, activation);
    ShowOrder(plan, kActivationValue, true);
    return;
  }
  const std::int32_t firstWait = Target(plan, facts, 1);
  // The wait ends when both the ads and the countdown are done: at 90/90 with time left the card
  // stays here, and target 2 is not set yet.
  if (watched < firstWait || !facts.countdown1.RunOut()) {
    plan.stage = CardStage::FirstWait;
    plan.status = texts.firstWait;
    plan.labelEnabled[2] = true;
    plan.countdown1Enabled = true;
    plan.countdown1Text = core::DurationText(facts.countdown1);
    ShowAds(plan, watched, firstWait);
    ShowOrder(plan, kFirstWaitValue, false);
    return;
  }
  const std::int32_t secondActivation = Target(plan, facts, 2);
  if (watched < secondActivation) {
    plan.stage = CardStage::SecondActivation;
    plan.status = ActivationText(secondActivation - watched);
    // An unset field leaves its widget alone, so what the first wait switched on must be switched
    // off explicitly.
    plan.labelEnabled[2] = false;
    plan.countdown1Enabled = false;
    plan.labelEnabled[1] = true;
    ShowAds(plan, watched, secondActivation);
    ShowOrder(plan, kSecondActivationValue, true);
    return;
  }
  const std::int32_t secondWait = Target(plan, facts, 3);
  // The same double condition as the first wait, on the second countdown.
  if (watched < secondWait || !facts.countdown2.RunOut()) {
    plan.stage = CardStage::SecondWait;
    plan.status = texts.secondWait;
    plan.labelEnabled[0] = true;
    plan.countdown2Enabled = true;
    plan.countdown2Text = core::DurationText(facts.countdown2);
    ShowAds(plan, watched, secondWait);
    ShowOrder(plan, kSecondWaitValue, false);
    return;
  }
  const std::int32_t delivery = Target(plan, facts, 4);
  if (watched < delivery) {
    plan.stage = CardStage::Delivery;
    plan.status = DeliveryText(delivery - watched);
    plan.countdown2Enabled = false;
    plan.labelEnabled[0] = false;
    ShowAds(plan, watched, delivery);
    ShowOrder(plan, kDeliveryValue, true);
    return;
  }
  plan.stage = CardStage::Completed;
  plan.statusShown = false;
  // The target stands in for the count, so ads watched beyond it do not show: 300 watched against
  // 263 reads 263/263.
  ShowAds(plan, delivery, delivery);
}

}  // namespace

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be local to this file.
const char* const kBindPrompt = "Bind an account to go on";

std::string ActivationText(std::int32_t adsLeft) {
  return "Collect <color=orange>" + std::to_string(adsLeft) +
         "</color> more ad rewards to unlock the next step";
}

std::string DeliveryText(std::int32_t adsLeft) {
  return "Collect <color=orange>" + std::to_string(adsLeft) +
         "</color> more ad rewards to complete this goal";
}

const char* StageName(CardStage stage) {
  switch (stage) {
    case CardStage::Hidden:
      return "hidden";
    case CardStage::Saving:
      return "saving";
    case CardStage::BindPrompt:
      return "bindPrompt";
    case CardStage::Activation:
      return "activation";
    case CardStage::FirstWait:
      return "firstWait";
    case CardStage::SecondActivation:
      return "secondActivation";
    case CardStage::SecondWait:
      return "secondWait";
    case CardStage::Delivery:
      return "delivery";
    case CardStage::Completed:
      return "completed";
  }
  // Reached just for a value outside the enum. Having no default case lets the compiler warn when
  // a new stage lacks a name.
  return "";
}

CardPlan PlanCard(std::size_t index, const CardGoal& goal, const CardGoal* previous, const CardFacts& facts,
                  const StatusTexts& texts) {
  CardPlan plan;
  const float cash = facts.cash;
  // The comparison is strict: with a previous goal of 500 and nothing subtracted, this card is
  // still hidden at exactly 500, although the previous card has by then left its saving stage.
  if (previous && !(cash - static_cast<float>(previous->subtract) > static_cast<float>(previous->highest))) {
    plan.stage = CardStage::Hidden;
    plan.statusShown = false;
    plan.barShown = false;
    return plan;
  }
  const float highest = static_cast<float>(goal.highest), subtract = static_cast<float>(goal.subtract);
  // Once target 0 is stored the order has begun, and a balloon-free drop in Cash below the goal no
  // longer sends the card back to saving.
  if (cash - subtract < highest && facts.targets[0] == 0) {
    plan.stage = CardStage::Saving;
    plan.status = texts.saving;
    plan.statusShown = true;
    // The figure is rounded as every Cash display is; the bar follows the unrounded balance.
    const std::string figure =
        index == 0 ? core::CashText(cash) : core::CashText(core::RoundCash(cash) - subtract);
    plan.current = figure + "/" + std::to_string(goal.highest);
    plan.barMax = highest;
    plan.barValue = index == 0 ? cash : cash - subtract;
    plan.orderLook = false;
    plan.vBarShown = false;
    plan.barShown = true;
  } else if (facts.accountChars < 2) {
    // Tested before PlanOrder, so no ad target is set while the account has fewer than two
    // characters. A card whose order has already begun also shows the prompt if the account is
    // gone; its stored targets are left untouched.
    plan.stage = CardStage::BindPrompt;
    plan.status = kBindPrompt;
    plan.current = std::to_string(goal.highest) + "/" + std::to_string(goal.highest);
    plan.barMax = highest;
    plan.barValue = highest;
  } else {
    PlanOrder(plan, facts, texts);
  }
  // Later cards stay quiet until an account of some length is bound.
  if (index > 0 && facts.accountChars <= 3) {
    // Comes last because it overrides what the stages chose. With an account of two or three
    // characters a later card still advances and returns new targets; just its status line and bar
    // are hidden.
    plan.statusShown = false;
    plan.barShown = false;
  }
  return plan;
}

}  // namespace cashout
