#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/model/board.h"
#include "core/currency.h"
#include "core/running_decimal.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"

namespace engine {
class DailyRewards;
}

// The game controller: owns the balance, the merge counters, the cat catalogue, the bed
// grid, the pending reward identifier and the power-up countdowns. Everyone reaches it
// through `instance`.
class GameHandler : public engine::BehaviourOf<GameHandler> {
 public:
  ~GameHandler() override;

  // The live controller; set when it is created, cleared when it goes.
  static GameHandler* instance;

  // Scene references.
  engine::Text* totalCurrencyText = nullptr;
  engine::GameObject* platformsParent = nullptr;
  engine::GameObject* kennelButton = nullptr;
  // The bed grid's room: the paddings above and below the block of beds, which sits in the
  // middle between them (the board's frame). By the number of rows of a grid of up to 15
  // beds, the spacing between rows, so a few beds spread over the frame; empty keeps the
  // scene's own spacing.
  float gridPaddingTop = 628, gridPaddingBottom = 0;
  std::vector<float> fewBedsRowSpacing;
  engine::GameObject* loading = nullptr;
  engine::Text* autoMergetimerText = nullptr;
  engine::Button* autoMergeButton = nullptr;
  engine::Text* doubleMoneyTimerText = nullptr;
  engine::Button* doubleMoneyButton = nullptr;
  engine::Text* balloonTimerText = nullptr;
  engine::Slider* lvlSlider = nullptr;
  engine::DailyRewards* rewards = nullptr;
  // The catalogue: position p is the template of cat level p + 1.
  std::vector<engine::GameObject*> catsList;
  engine::GameObject* catsSpawnEffect = nullptr;
  engine::GameObject* fortuneWindow = nullptr;
  engine::GameObject* withdrawalWindow = nullptr;
  engine::GameObject* balloon = nullptr;

  // State.
  core::Amount totalCurrency = 0;
  std::int64_t numberOfMerges = 0;
  std::int64_t currentMerges = 0;
  std::int32_t perMerges = 0;
  std::int32_t videoRewardId = 0;
  std::int32_t catToBuy = 0;
  std::string reward;
  std::int32_t autoMergeTimer = 180;
  std::int32_t doubleMoneyTimer = 180;
  std::int32_t balloonTimer = 180;
  std::int32_t balloonSpawnInterval = 240;
  std::int32_t balloonSpawnIntervalHolder = 240;
  bool doubleMoneyEnabled = false;
  bool balloonEnabled = false;

  // Adds to the balance (a negative amount lowers it) and refreshes the balance label.
  void UpdateCurrency(const core::Amount& currencyToAdd);
  // Shows the highest announced cat level on the level slider.
  void UpdateSlider();
  // Switches all game audio off or on.
  void Sound();
  // Records the pending reward and asks for a rewarded video.
  void PlayRewardedAd(std::int32_t rewardId);
  // Rewrites a label holding an amount's decimal text in its abbreviated form.
  static void AbbreviateTxt(engine::Text& txt);

  // Buys, with currency, the cat named like the element just pressed.
  void BuyCat();
  void SetCatToBuy(std::int32_t x) { catToBuy = x; }
  // Places a cat of catalogue position `position` for free (a watched video).
  void BuyCatWithAd(std::int32_t position);
  // Opens the next locked bed.
  void NewKennel();
  // Fits the bed grid to the number of open beds, and hides the new-bed button once every bed
  // is open.
  void CheckKennelLayout();

  // The beds and the cats on them; every controller goes through it.
  board::Board& board() { return *board_; }
  // Counts one merge toward the day's total and opens the beds that total earns.
  void CountMerge();
  // Records a merge's new cat at catalogue position `idx`: a level above every level reached
  // before is stored as "HighestLevel" and opens its shop rows. Returns whether it was new.
  bool RecordLevel(std::size_t idx);
  // The merge effect above the bed at world position `bed`.
  void SpawnMergeEffect(engine::Vec3 bed);

  // Auto-merge: starts a run of 180 one-second ticks, each merging one pair.
  void StartMerge();
  // One tick of a run.
  void AutoMerge();
  // The game's power-up countdown text: minutes " : " seconds, two digits each.
  static std::string CountdownText(std::int32_t seconds);

  // Double income: every income tick pays twice for 180 seconds. A start during a run gives
  // it a fresh 180 seconds.
  void StartDoubleMoney();
  // One tick of double income.
  void DoubleMoney();
  // The balloon mode (gifts every 5 s) for 180 seconds: the first call starts it, a call
  // during a run gives it a fresh 180 seconds.
  void StartTimer();
  // A touched balloon's reward: draws one of the surprises (0..5), announces it and applies it.
  void BalloonActivated();
  // Surprise "boost": the cat shower, an auto-merge run and the balloon mode.
  void Boost();
  // Surprise "crazy mode": an auto-merge run, double income and the balloon mode.
  void CrazyMode();
  // Balloon surprises applied this run (the driver reports it).
  std::int32_t surprisesApplied = 0;

  // Counting a merge toward the daily tasks and achievements (`index`: the new cat's
  // position). Merges announce themselves (core::MergeMade) and the achievements panel has
  // them counted here.
  void UpdateDailyTasks();
  void UpdateAchievements(std::int32_t index);
  // The Cash offer after an auto-merge: `show` false after a new highest level.
  void GiveCashReward(bool show);
  // A claim button of the achievements or daily tasks: its parent names the claim flag, its
  // own name the currency it pays.
  void GetReward();
  // The balloon's prize draw: iPhone or AirPods pieces by the prize table's weights.
  void RandomReward();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void Methods(engine::MethodTable& t) override;

 private:
  // The balance's decimal text, kept up as incomes arrive instead of printed at every tick.
  core::RunningDecimal balanceText_;
  // Every bed is open: the new-bed button goes.
  void HideKennelButtonWhenAllOpen();
  void AdjustGrid(std::int32_t coloumn, std::int32_t paddingLeft, std::int32_t paddingRight,
                  std::int32_t paddingTop, std::int32_t paddingBottom, float spacingX, float spacingY,
                  float sizeX, float sizeY);
  void RewardCash(bool show);
  // Finds and merges one pair; returns whether it did.
  bool MergeOnePair();
  // Once a second for the whole run: the balloon clock.
  void SpawnBalloon();
  // One tick of the balloon mode.
  void BalloonModeTick();
  bool autoMergeChainRunning_ = false;
  // Each timed power-up runs one chain of ticks at a time (see StartDoubleMoney, StartTimer).
  bool doubleMoneyChainRunning_ = false;
  bool balloonChainRunning_ = false;
  engine::LocalState<board::Board> board_;
};
