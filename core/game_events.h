#pragma once

// What happens in the game, announced by the controller that made it happen. Sound,
// pop-ups, achievements and Cash offers listen; the controllers that announce never call
// them. Events are delivered at once, inside the operation that publishes them, so the
// objects they name are alive while a handler runs (a handler that keeps one past the
// frame keeps an engine::Handle).

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/currency.h"

namespace engine {
class GameObject;
}

namespace core {

// The currency balance changed, by `change` (0 when not told: a purchase announces its price
// separately).
struct BalanceChanged {
  Amount change = 0;
};

// The board changed: a cat placed, moved, swapped, taken off or removed, or a bed opened.
struct BoardChanged {};

// A short notice for the player (the message pop-up shows it).
struct Notice {
  std::string text;
};

// A purchase could not be made; `message` says why ("NOT ENOUGH MONEY", "BED NOT AVAILABLE").
struct PurchaseRefused {
  std::string message;
};

// A cat was bought onto a bed, with currency or for a watched video.
struct CatBought {
  std::size_t position;  // catalogue position of its level
  bool withAd;
  engine::GameObject* cat;
};

// Buying raised the price of a level; labels that show it must redraw.
struct PriceRaised {
  std::size_t position;
  std::string price;  // decimal text
};

// A new bed was granted (a video or merge counts): `bed` is the bed opened, or null when
// every bed was open already.
struct NewBedGranted {
  engine::GameObject* bed;
};

// Merge counts opened a bed (announced after NewBedGranted).
struct BedEarnedByMerges {};

// An auto-merge run started (a video, a purchased run or a balloon surprise).
struct AutoMergeStarted {};

// Two cats of one level became one cat of the next.
struct MergeMade {
  std::size_t position;     // catalogue position of the new cat
  engine::GameObject* cat;  // the new cat
  bool automatic;           // made by auto-merge
  bool ontoBed;             // a hand merge dropped onto the other cat's bed
};

// A merge made a cat of a level above every level reached before.
struct LevelReached {
  std::int32_t level;  // 1-based
};

// A merge earned a Cash offer: from the ranges of Cash bracket `bracket`, with the cash
// reward pop-up (`show`) or silently (the level-up offer).
struct CashOfferDue {
  std::size_t bracket;
  bool show;
};

// A rewarded video was asked for; the pending reward identifier is already recorded.
struct RewardedAdRequested {
  std::int32_t rewardId;
};

// A touch picked a cat up.
struct CatPickedUp {
  engine::GameObject* cat;
};

// A dropped cat moved to another bed or swapped beds with another cat.
struct CatMoved {
  engine::GameObject* cat;
  bool swapped;
};

// A cat was sold for `paid`.
struct CatSold {
  engine::GameObject* cat;
  Amount paid;
};

// The Cash balance, the offer on show or a withdrawal countdown changed: the withdrawal
// page redraws.
struct WithdrawalsChanged {};

// A Cash offer of `amount` was made; `show` opens the cash reward pop-up.
struct CashOfferMade {
  float amount;
  bool show;
};

// The offer was paid (after its video): its pop-up and the new-cat pop-up close.
struct CashOfferPaid {
  float amount;
};

// Cash passed the rating threshold for the first time: the rate pop-up opens.
struct RatePromptDue {};

// An achievement or daily-task reward was claimed.
struct RewardClaimed {
  Amount amount;
};

// The prize draw granted pieces of a prize kind ("iphone" or "airpod").
struct PiecesWon {
  std::string gift;
  float amount;
};

// A shop level's unlock video was asked for (the new-cat pop-up closes).
struct UnlockVideoAsked {
  std::int32_t level;
};

// The offline reward's pop-up was answered (its video watched).
struct IdleMoneyClaimed {};

// The prize draw's text for the announcement ("2 iPhone pieces").
struct PrizeDrawn {
  std::string text;
};

// The spin button was pressed (its video is asked for half a second later).
struct SpinPressed {};

// The wheel starts turning after its video.
struct WheelTurning {};

// The wheel stopped and its result panel shows the prize of `segment`.
struct SpinResultShown {
  std::int32_t segment;
};

// A rewarded video was closed, watched to its end or not. A reward it earned was granted
// before this is announced.
struct RewardedVideoClosed {};

// The offline reward was paid with time away and income saved: its pop-up offers three times
// as much for a video.
struct IdleMoneyDue {};

// A tap on the gift countdown shortened the wait for the next gift.
struct GiftWaitShortened {};

// A balloon was touched.
struct BalloonTouched {};

// The new-cat pop-up was shown.
struct NewCatShown {};

// The rating window handed the feedback mail over for sending: the feedback form closes.
struct FeedbackSent {};

// An account was bound: the withdraw pop-up opens (without the binding form over it).
struct WithdrawPopUpDue {};

// A balloon surprise was drawn: `rand` 0-1 boost, 2-3 crazy mode, 4 cat shower, 5 a prize.
// Its announcement shows before the surprise is applied.
struct PowerUpDrawn {
  std::int32_t rand;
};

// Double income started (a video or crazy mode): its pop-up closes.
struct DoubleMoneyStarted {};

// A cat shower started: the gift spawner drops cats of the shower level.
struct CatShowerStarted {};

// The balloon mode ended: the gift spawner goes back to level-1 gifts every 10 s.
struct BalloonModeEnded {};

// The gift spawner dropped a free cat, a copy of its gift at position `position`.
struct GiftDropped {
  std::size_t position;
  engine::GameObject* cat;
};

// A save file arrived to be imported (dropped on the window, picked in a page, or asked for by the
// driver): `text` is its content, not yet checked.
struct SaveFileOffered {
  std::string text;
};

}  // namespace core
