#pragma once

#include <deque>
#include <functional>

#include <cstdint>
#include <string>
#include <vector>

#include "core/pop_up_state.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"

namespace engine {
class DailyRewards;
}

// How a pop-up's open or close differs from the standard sequence.
struct PopUpWay {
  bool clickSound = true;
  bool pauseTimer = true;
  bool killFaderTweens = false;
};

// Opens and closes the game's pop-ups with one short sequence (time scale, busy flag, click,
// dimming backdrop, open and close animations, the game paused a second after an open),
// shows short notices in the message pop-up and announces the balloon's power-ups. It keeps
// `uiEnabled` (core::PopUpState): true while a pop-up opened here counts as open, so touches
// on cats are ignored and the balloon clock waits. It hears the game's events and answers
// them with pop-ups; nothing below the interface calls it.
class Navigation : public engine::BehaviourOf<Navigation>, public core::PopUpState {
 public:
  ~Navigation() override;
  static Navigation* instance;

  // The power-up of the last announcement, 0..5 (0-1 boost, 2-3 crazy mode, 4 cat shower,
  // 5 a prize).
  std::int32_t rand = 0;

  // The dimming backdrop behind pop-ups.
  engine::GameObject* fader = nullptr;
  engine::GameObject *shopPopUp = nullptr, *settingsPopup = nullptr, *feedbackPopup = nullptr,
                     *achievementPopUp = nullptr, *withdrawPopup = nullptr, *bindPopup = nullptr,
                     *kennelPopUp = nullptr, *autoMergePopUp = nullptr, *cashRewardPopUp = nullptr,
                     *doubleMoneyPopUp = nullptr, *dailyTasksPopUp = nullptr, *idleMoneyPopUp = nullptr,
                     *newBedPopUp = nullptr, *ratePopup = nullptr, *newCatPopUp = nullptr,
                     *powerUpParent = nullptr;
  // The four announcements: boost, crazy mode, cat shower, a prize.
  std::vector<engine::GameObject*> powerUpPopUps;
  // The message pop-up and its text.
  engine::GameObject* notificationPopUp = nullptr;
  engine::Text* notificationText = nullptr;
  // Pop-ups that keep the dimming backdrop up while any of them is shown.
  std::vector<engine::GameObject*> popUps;
  // Buttons that cannot be pressed while a message is shown.
  std::vector<engine::Button*> buttons;
  // The quick-buy bar: one child per catalogue position; each has its icon as child 1 and its
  // price text as child 2. The icons of a video offer and of a price offer.
  engine::GameObject* quickBuyParent = nullptr;
  std::string videoIcon, moneyicon;
  // The new-cat pop-up's picture, name and level texts.
  engine::Image* newCatImage = nullptr;
  engine::Text *newCatNameText = nullptr, *newCatLevelText = nullptr;
  // Pictures of the prize announcement.
  std::string iphoneIcon, airpodsIcon;
  // The daily-rewards calendar, whose interface may hold the offline-income pop-up back.
  engine::DailyRewards* daily = nullptr;

  // Shows a short notice: the panel slides in, stays 3 s and slides out.
  void NotificationPopUp(const std::string& message);

  // The pop-ups' open and close operations.
  void ShopPopUp();
  void CloseShopPopUp();
  void SettingsPopUp();
  void CloseSettingsPopUp();
  void FeedbackPopUp();
  void CloseFeedbackPopUp();
  void AchievementPopUp();
  void CloseAchievementPopUp();
  void DailyTaskPopUp();
  void CloseDailyTasksPopUp();
  void BuyKennelPopUp();
  void CloseKennelPopUp();
  // Spends a purchased auto-merge run instead, when there is one.
  void AutoMergePopUp();
  void CloseAutoMergePopUp();
  void DoubleMoneyPopUp();
  void CloseDoubleMoneyPopUp();
  void CashRewardPopUp();
  void CloseCashRewardPopUp();
  // Opens only when the daily-rewards calendar lets it.
  void IdleMoneyPopUp();
  void CloseIdleMoneyPopUp();
  // The offline reward's pop-up opened when its reward was paid (the calendar allowing it).
  bool idleMoneyPopUpOpened = false;
  // The spin wheel's window (the game controller's fortuneWindow); the game runs on beneath
  // it, so the wheel can turn.
  void SpinPopUp();
  void CloseSpinPopUp();
  // Announces a bed opened by merges (unless every bed is open already).
  void NewBedPopUp();
  void CloseNewBedPopUp();
  void RatePopUp();
  void CloseRatePopUp();
  // Closes the new-cat pop-up.
  void OKButton();
  // The withdrawal pages, over the binding form while no account is bound.
  void WithdrawPopUp();
  void CloseWithdrawPopUp();
  // Draws a power-up and announces it.
  void PowerUpPopUp();
  void ClosePowerUpPopUp();
  // Follows the rating link (the store page when `url` is empty) and pays 100 Cash for it.
  void OpenURL(const std::string& url);
  // Whether any pop-up of `popUps` is shown.
  bool CheckUIActive() const;
  // Whether any pop-up at all is shown: those of `popUps`, an announcement, the withdrawals.
  bool AnyPopUpShown() const;
  // Pop-ups the game opens by itself (a bed earned, a Cash offer, a new cat, the offline
  // reward, the rating prompt) open at once when nothing else is shown, and otherwise wait
  // their turn: one at a time, in the order they came, each a frame after the one before it
  // closed.
  void OpenInTurn(std::function<void()> open);
  std::size_t waitingPopUps() const { return waiting_.size(); }
  // Pauses the game if `popUp` is still shown (the pause timer's end).
  void StopTime(engine::GameObject* popUp);

  // Draws a new quick-buy offer from the tuning lists and schedules the next one. A missing or
  // malformed entry keeps the last offer; the chain goes on either way.
  void RefreshQuickBuy();
  // Announces a new highest cat (catalogue position `index`, picture `sprite`, object name
  // `level`, kind name `kind`), once per position: the pop-up, a new quick-buy offer, the
  // shop redrawn.
  void NewCatUnlockPopUp(const std::string& sprite, const std::string& level, const std::string& kind,
                         std::int32_t index);
  struct NewCatAnnouncement {
    std::string sprite, level, kind;
    std::int32_t index;
  };
  // Every announcement made this run, oldest first.
  std::vector<NewCatAnnouncement> newCatAnnouncements;

  // Every notice shown this run, oldest first (the driver reports the last ones).
  const std::vector<std::string>& notices() const { return notices_; }

  void Awake() override;
  void Start() override;
  // Draws the quick-buy bar's first offer as soon as the tuning can draw it.
  void Update() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void Methods(engine::MethodTable& t) override;

 private:
  void StandardOpen(engine::GameObject* popUp, PopUpWay way = {});
  void StandardClose(engine::GameObject* popUp, PopUpWay way = {});
  void KillFaderTweens();
  void SetButtonsInteractable(bool interactable);
  // Shows the announcement of power-up `drawn`.
  void ShowPowerUp(std::int32_t drawn);
  // Fills the prize announcement with the prize drawn.
  void ShowPrize(const std::string& text);
  // The next quick-buy refresh, `displayRefreshRate` seconds from now (1 s at least).
  void ScheduleQuickBuy();
  // The next waiting pop-up, a frame from now, if nothing is shown then.
  void OpenNextInTurn();
  // The new-cat pop-up itself, once its turn came.
  void ShowNewCat(const std::string& sprite, const std::string& level, const std::string& kind);
  std::vector<std::string> notices_;
  engine::GameObject* shownPowerUp_ = nullptr;
  std::deque<std::function<void()>> waiting_;
  bool nextScheduled_ = false;
  bool firstOfferDrawn_ = false;
};
