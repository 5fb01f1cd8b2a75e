// The pop-ups' open and close operations: the standard sequence with each one's differences.
#include <spdlog/spdlog.h>

#include "core/iap_purchases.h"
#include "persistence/achievements.h"
#include "platform/app/url_opener.h"
#include "platform/engine/scene.h"
#include "platform/sdk/daily_rewards.h"
#include "platform/store/key_value_store.h"
#include "rewards/cash_reward.h"
#include "rewards/shop_cats.h"
#include "ui/navigation.h"
#include "ui/sound_manager.h"

// The shop stays open while the game runs on: no pause. It opens drawn afresh, at the best
// cat on sale.
void Navigation::ShopPopUp() {
  StandardOpen(shopPopUp, {.pauseTimer = false});
  // The window is already open here; without a ShopCats instance it simply shows what was last
  // drawn.
  if (!ShopCats::instance) return;
  ShopCats::instance->MaskCats();
  ShopCats::instance->ShowHighestUnlocked();
}
void Navigation::CloseShopPopUp() { StandardClose(shopPopUp); }
void Navigation::SettingsPopUp() { StandardOpen(settingsPopup); }
void Navigation::CloseSettingsPopUp() { StandardClose(settingsPopup); }
void Navigation::FeedbackPopUp() { StandardOpen(feedbackPopup); }
void Navigation::CloseFeedbackPopUp() { StandardClose(feedbackPopup); }

void Navigation::AchievementPopUp() {
  scene().clock().SetTimeScale(1);
  // Checked before the window is shown, so the page opens with the check already done.
  if (Achievements::instance) Achievements::instance->CheckAchievements();
  StandardOpen(achievementPopUp);
}
void Navigation::CloseAchievementPopUp() { StandardClose(achievementPopUp); }

void Navigation::DailyTaskPopUp() {
  // The standard open, with the tasks redrawn right after the click.
  scene().clock().SetTimeScale(1);
  uiEnabled = true;
  SoundManager::Play(&SoundManager::sound1);
  if (Achievements::instance) Achievements::instance->CheckDailyTasks();
  // The click was played above, so it is switched off here to avoid a second one. The clock and
  // the flag are set again to the values they already have.
  StandardOpen(dailyTasksPopUp, {.clickSound = false});
}
void Navigation::CloseDailyTasksPopUp() { StandardClose(dailyTasksPopUp); }

void Navigation::BuyKennelPopUp() { StandardOpen(kennelPopUp); }
void Navigation::CloseKennelPopUp() { StandardClose(kennelPopUp); }

void Navigation::AutoMergePopUp() {
  scene().clock().SetTimeScale(1);
  // With a stored count of 2, say, no window opens and one run is asked for instead. The count is
  // not lowered here; that is left to UsePurchasedAutoMerge. A missing key reads as 0 and opens
  // the window.
  if (services().store->GetInt("PurchasedAutoMerges", 0) > 0) {
    if (IAPPurchases::instance) IAPPurchases::instance->UsePurchasedAutoMerge();
    return;
  }
  StandardOpen(autoMergePopUp);
}
void Navigation::CloseAutoMergePopUp() { StandardClose(autoMergePopUp); }

void Navigation::DoubleMoneyPopUp() { StandardOpen(doubleMoneyPopUp); }
void Navigation::CloseDoubleMoneyPopUp() { StandardClose(doubleMoneyPopUp); }

void Navigation::CashRewardPopUp() { StandardOpen(cashRewardPopUp, {.killFaderTweens = true}); }
void Navigation::CloseCashRewardPopUp() { StandardClose(cashRewardPopUp, {.killFaderTweens = true}); }

void Navigation::IdleMoneyPopUp() {
  scene().clock().SetTimeScale(1);
  // Only a linked calendar that refuses holds the window back. The return comes before `uiEnabled`
  // and the backdrop are touched, so nothing has to be closed afterwards.
  if (daily && !daily->allowIdlePopUp) return;
  StandardOpen(idleMoneyPopUp, {.clickSound = false, .pauseTimer = false});
}
void Navigation::CloseIdleMoneyPopUp() { StandardClose(idleMoneyPopUp); }

void Navigation::NewBedPopUp() {
  scene().clock().SetTimeScale(1);
  // A stored 1 means there is no bed left to announce; `uiEnabled` and the backdrop stay as they
  // were.
  if (services().store->GetInt("BedsFull", 0) == 1) return;
  StandardOpen(newBedPopUp, {.clickSound = false, .killFaderTweens = true});
}
void Navigation::CloseNewBedPopUp() { StandardClose(newBedPopUp, {.killFaderTweens = true}); }

void Navigation::RatePopUp() { StandardOpen(ratePopup, {.clickSound = false, .killFaderTweens = true}); }
void Navigation::CloseRatePopUp() { StandardClose(ratePopup, {.killFaderTweens = true}); }

// Besides the button, the handlers for a paid cash offer and for an unlock video call this.
void Navigation::OKButton() { StandardClose(newCatPopUp); }

// Does not use StandardOpen: no backdrop is raised, no opening animation is played and no pause
// timer is set, so the game runs on beneath the pages.
void Navigation::WithdrawPopUp() {
  scene().clock().SetTimeScale(1);
  uiEnabled = true;
  SoundManager::Play(&SoundManager::sound1);
  // A missing key reads as 0 and counts as unbound, so the form is shown together with the
  // withdrawal page.
  if (services().store->GetInt("Binded", 0) != 1 && bindPopup) bindPopup->SetActive(true);
  if (withdrawPopup) withdrawPopup->SetActive(true);
}

void Navigation::CloseWithdrawPopUp() {
  // StandardClose hides just the one object it is given, so the form is hidden separately. Doing
  // it first also keeps the form from counting as shown when the backdrop is checked.
  if (bindPopup) bindPopup->SetActive(false);
  StandardClose(withdrawPopup);
}

void Navigation::OpenURL(const std::string& url) {
  scene().clock().SetTimeScale(1);
  // The rating link's address is a deployment setting unless the button names one.
  const std::string address = url.empty() ? services().storeLink : url;
  if (address.empty()) {
    spdlog::warn("no store link is configured; nothing to open");
  } else if (!services().urls || !services().urls->Open(address)) {
    spdlog::error("the system could not open {}", address);
  }
  // Reached on every path above, whether or not a page was opened.
  CloseRatePopUp();
  if (CashReward::Instance) CashReward::Instance->RewardCashAmount(100);
}
