#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/duration.h"

// The withdrawal cards' pipeline as a pure decision: from what the store holds, the stage a
// card is in, the stage target a refresh writes first, and what its widgets show. The page
// applies the plan; the driver's state asks the same question without writing.
namespace cashout {

// A card's place in the pipeline, in the order a card goes through it.
enum class CardStage {
  Hidden,            // the card before it has not reached its goal
  Saving,            // collecting Cash toward the goal
  BindPrompt,        // goal reached, no account bound
  Activation,        // first ad count
  FirstWait,         // ad count and countdown 1
  SecondActivation,  // second ad count
  SecondWait,        // ad count and countdown 2
  Delivery,          // last ad count
  Completed,
};

// The stage's name in the driver's state ("saving", "firstWait", ...).
const char* StageName(CardStage stage);

// A card's goal as the scene sets it: Cash `highest` beyond the `subtract` earlier cards count.
struct CardGoal {
  std::int32_t highest = 0;
  std::int32_t subtract = 0;
};

// The stored values one refresh of a card reads.
struct CardFacts {
  float cash = 0;
  // Characters (code points) of the bound account.
  std::size_t accountChars = 0;
  std::int32_t adsWatched = 0;
  // "Status2Ads" + i .. "Status6Ads" + i; 0 = not started.
  std::array<std::int32_t, 5> targets{};
  // "Time1" + i and "Time2" + i.
  core::Duration countdown1 = core::Duration::FullDay(), countdown2 = core::Duration::FullDay();
};

// The status-line texts the scene gives: the saving stage's and the two waits'.
struct StatusTexts {
  std::string saving, firstWait, secondWait;
};

// What one refresh does to a card. An empty optional leaves that part as it is.
struct CardPlan {
  CardStage stage = CardStage::Hidden;
  // Stage targets reached for the first time: index in CardFacts::targets and value. One at
  // most, unless the ad count is at its limit, where each target is reached at once.
  std::vector<std::pair<std::size_t, std::int32_t>> newTargets;

  std::optional<bool> statusShown;
  std::optional<std::string> status;
  std::optional<std::string> current;
  std::optional<bool> barShown;
  std::optional<float> barMax, barValue;
  // The order background (750 high) instead of the saving one (400 high).
  std::optional<bool> orderLook;
  std::optional<bool> vBarShown;
  std::optional<float> vBarValue;
  // The vertical timeline: the labels of its children 0, 1 and 2, and the countdowns under
  // child 2 (countdown 1) and child 0 (countdown 2).
  std::array<std::optional<bool>, 3> labelEnabled;
  std::optional<bool> countdown1Enabled, countdown2Enabled;
  std::optional<std::string> countdown1Text, countdown2Text;
};

// Ads each stage adds to the count at which it is first reached: 30, 48, 80, 48, 40.
inline constexpr std::array<std::int32_t, 5> kStageAds{30, 48, 80, 48, 40};

// The status line of the stages counted in ads ("Collect <color=orange>30</color> more ...").
std::string ActivationText(std::int32_t adsLeft);
std::string DeliveryText(std::int32_t adsLeft);
// The status line of a card whose goal is reached while no account is bound.
extern const char* const kBindPrompt;

// Plans the refresh of card `index`: `previous` is the goal of the card before it (none for
// card 0).
CardPlan PlanCard(std::size_t index, const CardGoal& goal, const CardGoal* previous, const CardFacts& facts,
                  const StatusTexts& texts);

}  // namespace cashout
