#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"

// Keeps the player's progress in the key-value store: restores it when created, saves it
// every 15 seconds and whenever the application is paused or quits.
class StateSaving : public engine::BehaviourOf<StateSaving> {
 public:
  ~StateSaving() override;
  static StateSaving* instance;

  // Names of stored keys, supplied by the scene and used exactly as given.
  std::string NEW_CAT, ACTIVE_KENNELS, TOTAL_CURRENCY, INCOME_PER_SECOND, HOUR, MINUTE, SECOND, DAY;
  std::array<std::string, 25> KENNEL_CAT;   // KENNEL_1_CAT ... KENNEL_25_CAT
  std::array<std::string, 15> ACHIEVEMENT;  // ACHIEVEMENT1 ... ACHIEVEMENT15
  std::string UNLOCK_CAT_LEVEL_10, BUY_50_CATS, MERGE_1200_TIMES, OPEN_40_GIFT_BOXES, COLLECT_50_LEVEL_3_CATS,
      COLLECT_50_LEVEL_6_CATS, COLLECT_50_LEVEL_9_CATS, COLLECT_50_LEVEL_12_CATS, COLLECT_50_LEVEL_15_CATS,
      COLLECT_50_LEVEL_18_CATS, COLLECT_50_LEVEL_20_CATS, COLLECT_30_LEVEL_30_CATS, COLLECT_30_LEVEL_35_CATS,
      COLLECT_30_LEVEL_42_CATS, COLLECT_20_LEVEL_50_CATS;
  std::array<std::string, 4> TASK;  // TASK1 ... TASK4
  std::string DAILY_LOGIN, BUY_10_CATS, MERGE_20_CATS, GET_30_CATS;

  engine::GameObject* platformsParent = nullptr;
  engine::Text* idleMoneyText = nullptr;
  std::vector<engine::GameObject*> catsList;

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

  // Offline income arrives with its own feature.
  void SaveIncomePerSecond() {}
  void LoadIncomeGeneratedAfterPassedTime() {}

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void SaveAll();
};
