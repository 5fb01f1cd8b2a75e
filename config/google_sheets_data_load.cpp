#include "config/google_sheets_data_load.h"

GoogleSheetsDataLoad* GoogleSheetsDataLoad::instance = nullptr;

GoogleSheetsDataLoad::~GoogleSheetsDataLoad() {
  if (instance == this) instance = nullptr;
}

void GoogleSheetsDataLoad::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GoogleSheetsDataLoad::VisitFields(engine::FieldVisitor& v) {
  v.Field("adjustSDKOpen", adjustSDKOpen);
  v.Field("buyablePetLeves", buyablePetLeves);
  v.Field("unlockablePetLevels", unlockablePetLevels);
  v.Field("dailyRewardsEarned", dailyRewardsEarned);
  v.Field("perMerges", perMerges);
  v.Field("cashRewardAmountRange", cashRewardAmountRange);
  v.Field("boostPetLevels", boostPetLevels);
  v.Field("displayRefreshRate", displayRefreshRate);
}
