#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/currency.h"
#include "persistence/save_keys.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"

// Keeps the player's progress in the key-value store: restores it when created, saves it
// every 15 seconds and whenever the application is paused or quits. The names of the stored
// keys come from the scene (SaveKeys); the beds and cats are the game controller's board.
class StateSaving : public engine::BehaviourOf<StateSaving>, public persistence::SaveKeys {
 public:
  ~StateSaving() override;
  static StateSaving* instance;

  engine::Text* idleMoneyText = nullptr;
  // The offline reward's pop-up says how long the player was away ("Away 8 h 12 min").
  engine::Text* idleAwayText = nullptr;
  // What it says for `seconds` away on the same day of the month (`sameDay`), or an absence
  // that began on another day, whose length the stored times cannot tell; in the player's
  // language.
  std::string AwayText(std::int64_t seconds, bool sameDay) const;

  // Offline-income working values; `y` keeps the last offline reward for the claim.
  core::Amount x1, x2, y;
  // Game second of the next autosave.
  std::int32_t nextUpdate = 15;

  // This run's offline reward: the amount paid (none before the check or when nothing was
  // due) and whether its pop-up was asked for.
  std::optional<core::Amount> offlineRewardPaid;
  bool offlinePopUpAsked = false;
  // The check has run, or waits for the tuning.
  bool offlineChecked() const { return offlineChecked_; }
  bool offlineWaiting() const { return offlineWaiting_; }

  void SaveCurrency();
  void LoadCurrency();
  void SaveKennelState();
  void LoadKennelStates();
  // The save-all routine (it runs every 15 seconds, despite its name).
  void UpdateEverySecond();

  // The board record: one entry per bed naming the cat on it.
  void SaveCatsState();
  void LoadCatsState();
  // A copy of catalogue cat `index` resting on `bed`.
  void SpawnCat(std::size_t index, engine::GameObject& bed);

  // Saves the summed income per second of the cats on the beds and the local time of the
  // save (the day also dates the daily tasks).
  void SaveIncomePerSecond();
  // The offline reward, once per start (5 seconds after it): with time away since the last
  // save, the highest level's entry of the tuning's points list is paid, and with income
  // saved too its pop-up offers three times as much. It waits for the General_Values sheet
  // when that has not arrived yet, and reads the last save as it stood at the start.
  void LoadIncomeGeneratedAfterPassedTime();
  // The offline pop-up's label: the amount abbreviated without decimals.
  void UpdateCurrencyText(const core::Amount& totalCurrency);
  // The achievement counters and today's daily tasks (cleared when the last save was made on
  // another day of the month).
  void SaveAchievements();
  void LoadAchievements();
  void SaveDailyTasks();
  void LoadDailyTasks();

  // The offline reward's video was watched: three times the reward again.
  void ClaimIdleMoney();

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void SaveAll();
  // The balance, the board or the bed count changed this frame: everything is saved at its
  // end, so a crash never restores half a frame.
  bool changed_ = false;
  // Keeps the last save's time and income for the offline reward.
  void RememberLastSave();
  // The offline reward's computation, with the tuning in.
  void PayOfflineIncome();
  // The list of points rewards has arrived (or never will: no downloads in this run).
  bool OfflineTuningArrived() const;

  // The last save's time and income as they stood when this run started, before its first
  // save rewrote them.
  struct LastSave {
    bool dated = false;  // all four time keys were there
    std::int32_t hour = 0, minute = 0, second = 0, day = 0;
    std::string income;
  };
  LastSave lastSave_;
  bool offlineChecked_ = false, offlineWaiting_ = false;
};
