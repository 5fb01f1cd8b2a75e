#pragma once

#include <array>
#include <string>

namespace persistence {

// The names of the stored keys that the scene gives the persistence controller. They are used
// exactly as given; other controllers read them through `current`.
struct SaveKeys {
  virtual ~SaveKeys() = default;
  std::string NEW_CAT, ACTIVE_KENNELS, TOTAL_CURRENCY, INCOME_PER_SECOND, HOUR, MINUTE, SECOND, DAY;
  std::array<std::string, 25> KENNEL_CAT;   // KENNEL_1_CAT ... KENNEL_25_CAT
  std::array<std::string, 15> ACHIEVEMENT;  // ACHIEVEMENT1 ... ACHIEVEMENT15
  std::string UNLOCK_CAT_LEVEL_10, BUY_50_CATS, MERGE_1200_TIMES, OPEN_40_GIFT_BOXES, COLLECT_50_LEVEL_3_CATS,
      COLLECT_50_LEVEL_6_CATS, COLLECT_50_LEVEL_9_CATS, COLLECT_50_LEVEL_12_CATS, COLLECT_50_LEVEL_15_CATS,
      COLLECT_50_LEVEL_18_CATS, COLLECT_50_LEVEL_20_CATS, COLLECT_30_LEVEL_30_CATS, COLLECT_30_LEVEL_35_CATS,
      COLLECT_30_LEVEL_42_CATS, COLLECT_20_LEVEL_50_CATS;
  std::array<std::string, 4> TASK;  // TASK1 ... TASK4
  std::string DAILY_LOGIN, BUY_10_CATS, MERGE_20_CATS, GET_30_CATS;

  // The live one, or null in a scene without saving.
  inline static SaveKeys* current = nullptr;
};

}  // namespace persistence
