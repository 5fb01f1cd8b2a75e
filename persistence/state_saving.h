#pragma once

#include <array>
#include <cstdint>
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

  // Offline-income working values; `y` keeps the last offline reward for the claim.
  core::Amount x1, x2, y;
  // Game second of the next autosave.
  std::int32_t nextUpdate = 15;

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
  // Offline income arrives with its own feature.
  void LoadIncomeGeneratedAfterPassedTime() {}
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
};
