/*
 * Turns the game's events and calls made by name into pop-ups. Awake subscribes to the events;
 * some handlers open or close a pop-up at once, while others go through OpenInTurn, which holds
 * the request in `waiting_` until nothing else is shown. StandardOpen and StandardClose are the
 * shared sequence, and a close ends with OpenNextInTurn, which moves the queue on. Start wires the
 * quick-buy bar, and Methods registers the operations under their names.
 */
#include "ui/navigation.h"

#include "config/google_sheets_data_load.h"
#include "core/game_events.h"
#include "core/game_handler.h"
#include "core/shop_unlocks.h"
#include "persistence/achievements.h"
#include "platform/engine/scene.h"
#include "platform/sdk/daily_rewards.h"
#include "ui/sound_manager.h"

Navigation* Navigation::instance = nullptr;

// Both ways out clear the static pointers, and only while they still point here, so the end of an
// old Navigation does not wipe the registration a newer one made in Awake.
Navigation::~Navigation() {
  if (instance == this) instance = nullptr;
  if (current == this) current = nullptr;
}

void Navigation::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (current == this) current = nullptr;
}

void Navigation::Awake() {
  scene().camera().aspect = 0.5625f;
  instance = this;
  current = this;
  uiEnabled = false;
  Subscribe<core::Notice>([this](const core::Notice& n) { NotificationPopUp(n.text); });
  Subscribe<core::PurchaseRefused>([this](const core::PurchaseRefused& r) { NotificationPopUp(r.message); });
  // A granted bed closes the pop-up that offered it.
  Subscribe<core::NewBedGranted>([this](const core::NewBedGranted&) { CloseKennelPopUp(); });
  // Only the call is queued, so NewBedPopUp tests its own condition when its turn comes, not when
  // the event arrives.
  Subscribe<core::BedEarnedByMerges>(
      [this](const core::BedEarnedByMerges&) { OpenInTurn([this] { NewBedPopUp(); }); });
  Subscribe<core::AutoMergeStarted>([this](const core::AutoMergeStarted&) { CloseAutoMergePopUp(); });
  // With the Cash features on, every merge may announce a new highest cat.
  Subscribe<core::MergeMade>([this](const core::MergeMade& merge) {
    if (!core::CashFeaturesOn()) return;
    auto* sprite = merge.cat->GetComponent<engine::SpriteRenderer>();
    NewCatUnlockPopUp(sprite ? sprite->sprite : std::string(), merge.cat->name(), merge.cat->tag(),
                      static_cast<std::int32_t>(merge.position));
  });
  // The quick-buy offer of a level shows its raised price.
  Subscribe<core::PriceRaised>([this](const core::PriceRaised& raised) {
    // `raised.position` picks the child, so the bar's children must stay in catalogue order. With
    // no bar, offer or label the event changes nothing.
    engine::GameObject* offer = quickBuyParent ? quickBuyParent->GetChild(raised.position) : nullptr;
    engine::GameObject* labelObject = offer ? offer->GetChild(2) : nullptr;
    if (auto* label = labelObject ? labelObject->GetComponent<engine::Text>() : nullptr) {
      label->text = raised.price;
      GameHandler::AbbreviateTxt(*label);
    }
  });
  // Cash offers and their payment.
  Subscribe<core::CashOfferMade>([this](const core::CashOfferMade& offer) {
    if (offer.show) OpenInTurn([this] { CashRewardPopUp(); });
  });
  Subscribe<core::CashOfferPaid>([this](const core::CashOfferPaid&) {
    CloseCashRewardPopUp();
    OKButton();
  });
  Subscribe<core::RatePromptDue>([this](const core::RatePromptDue&) { OpenInTurn([this] { RatePopUp(); }); });
  Subscribe<core::UnlockVideoAsked>([this](const core::UnlockVideoAsked&) { OKButton(); });
  Subscribe<core::IdleMoneyClaimed>([this](const core::IdleMoneyClaimed&) { CloseIdleMoneyPopUp(); });
  Subscribe<core::IdleMoneyDue>([this](const core::IdleMoneyDue&) {
    OpenInTurn([this] {
      IdleMoneyPopUp();
      // IdleMoneyPopUp may decline to open, so the flag is read from the panel and not simply set.
      idleMoneyPopUpOpened = idleMoneyPopUp && idleMoneyPopUp->activeSelf();
    });
  });
  Subscribe<core::PrizeDrawn>([this](const core::PrizeDrawn& prize) { ShowPrize(prize.text); });
  // The rating window handed its mail over: the feedback form closes.
  Subscribe<core::FeedbackSent>([this](const core::FeedbackSent&) { CloseFeedbackPopUp(); });
  Subscribe<core::WithdrawPopUpDue>([this](const core::WithdrawPopUpDue&) { WithdrawPopUp(); });
  // The balloon's surprise is announced as drawn; double income closes its pop-up.
  Subscribe<core::PowerUpDrawn>([this](const core::PowerUpDrawn& drawn) { ShowPowerUp(drawn.rand); });
  Subscribe<core::DoubleMoneyStarted>([this](const core::DoubleMoneyStarted&) { CloseDoubleMoneyPopUp(); });
}

void Navigation::Start() {
  // Every quick-buy offer buys the cat it is named after.
  if (!quickBuyParent) return;
  for (engine::GameObject* offer : quickBuyParent->Children()) {
    if (auto* button = offer->GetComponent<engine::Button>())
      button->AddListener([] {
        // The instance is looked up at each press, so a press while there is no GameHandler does
        // nothing.
        if (GameHandler::instance) GameHandler::instance->BuyCat();
      });
    if (engine::GameObject* icon = offer->GetChild(1)) {
      icon->size = {85, 50};
      if (auto* image = icon->GetComponent<engine::Image>()) image->preserveAspect = true;
    }
  }
  // Not reached without a bar, so Start then begins no chain of refreshes.
  ScheduleQuickBuy();
}

bool Navigation::CheckUIActive() const {
  for (engine::GameObject* p : popUps)
    if (p && p->activeSelf()) return true;
  return false;
}

// The queue relies on this to see what blocks it. A pop-up that is neither in `popUps` nor one of
// these two goes unnoticed, and the next in line would open over it.
bool Navigation::AnyPopUpShown() const {
  return CheckUIActive() || (powerUpParent && powerUpParent->activeSelf()) ||
         (withdrawPopup && withdrawPopup->activeSelf());
}

void Navigation::OpenInTurn(std::function<void()> open) {
  // The empty queue matters as well: when A closes while B waits, nothing is shown for a frame,
  // and a C arriving then must line up behind B instead of overtaking it.
  if (!AnyPopUpShown() && waiting_.empty()) {
    open();
    return;
  }
  waiting_.push_back(std::move(open));
}

// At most one try is pending, so two closes in the same frame schedule it once. It is timed in
// real time, so a stopped game clock does not hold the queue.
void Navigation::OpenNextInTurn() {
  if (waiting_.empty() || nextScheduled_) return;
  nextScheduled_ = true;
  // A frame later, so the close that made room (and whatever its caller closes next) is done.
  Invoke(
      0,
      [this] {
        // Cleared before the test: if a pop-up is shown by now, its close must be able to schedule
        // a new try.
        nextScheduled_ = false;
        if (waiting_.empty() || AnyPopUpShown()) return;  // the next close tries again
        std::function<void()> open = std::move(waiting_.front());
        // Taken off before it runs, so the entry is gone even if it declines to open, and an
        // OpenInTurn made from within sees only those still waiting.
        waiting_.pop_front();
        open();
        // One that did not open after all (its condition failed) lets the next one have its turn.
        if (!AnyPopUpShown()) OpenNextInTurn();
      },
      engine::TimeBase::Real);
}

void Navigation::KillFaderTweens() {
  if (fader) scene().tweens().Kill(*fader);
}

void Navigation::StopTime(engine::GameObject* popUp) {
  if (popUp && popUp->activeSelf()) scene().clock().SetTimeScale(0);
}

void Navigation::StandardOpen(engine::GameObject* popUp, PopUpWay way) {
  scene().clock().SetTimeScale(1);
  uiEnabled = true;
  if (way.clickSound) SoundManager::Play(&SoundManager::sound1);
  if (fader) fader->SetActive(true);
  if (way.killFaderTweens) KillFaderTweens();
  // Without a panel the busy flag and the backdrop are already set and wait for a StandardClose,
  // which takes null too; only the animation and the pause are left out.
  if (!popUp) return;
  popUp->SetActive(true);
  if (auto* animator = popUp->GetComponent<engine::Animator>()) animator->Play("PopUpOpen");
  // A close does not cancel the timer; one that finds its pop-up hidden does nothing.
  if (way.pauseTimer) Invoke(1, [this, popUp] { StopTime(popUp); });
}

// Of `way` only `killFaderTweens` counts here: the click and the restart of the clock belong to
// every close.
void Navigation::StandardClose(engine::GameObject* popUp, PopUpWay way) {
  scene().clock().SetTimeScale(1);
  SoundManager::Play(&SoundManager::sound1);
  if (auto* animator = popUp ? popUp->GetComponent<engine::Animator>() : nullptr)
    animator->Play("PopUpClose");
  if (way.killFaderTweens) KillFaderTweens();
  uiEnabled = false;
  if (popUp) popUp->SetActive(false);
  // Has to follow the hiding, or the panel being closed would count itself. With A and B of
  // `popUps` shown, closing A leaves the backdrop up for B, and closing B finds none left and
  // takes it down.
  if (!CheckUIActive() && fader) fader->SetActive(false);
  OpenNextInTurn();
}

void Navigation::VisitFields(engine::FieldVisitor& v) {
  engine::RequiredField(v, "fader", fader);
  v.Field("shopPopUp", shopPopUp);
  v.Field("settingsPopup", settingsPopup);
  v.Field("feedbackPopup", feedbackPopup);
  v.Field("achievementPopUp", achievementPopUp);
  v.Field("withdrawPopup", withdrawPopup);
  v.Field("bindPopup", bindPopup);
  v.Field("kennelPopUp", kennelPopUp);
  v.Field("autoMergePopUp", autoMergePopUp);
  v.Field("cashRewardPopUp", cashRewardPopUp);
  v.Field("doubleMoneyPopUp", doubleMoneyPopUp);
  v.Field("dailyTasksPopUp", dailyTasksPopUp);
  v.Field("idleMoneyPopUp", idleMoneyPopUp);
  v.Field("newBedPopUp", newBedPopUp);
  v.Field("ratePopup", ratePopup);
  v.Field("newCatPopUp", newCatPopUp);
  v.Field("powerUpParent", powerUpParent);
  v.Field("powerUpPopUps", powerUpPopUps);
  v.Field("notificationPopUp", notificationPopUp);
  engine::RefField(v, "notificationText", notificationText);
  v.Field("popUps", popUps);
  engine::RefField(v, "buttons", buttons);
  v.Field("quickBuyParent", quickBuyParent);
  v.Field("videoIcon", videoIcon);
  v.Field("moneyicon", moneyicon);
  engine::RefField(v, "newCatImage", newCatImage);
  engine::RefField(v, "newCatNameText", newCatNameText);
  engine::RefField(v, "newCatLevelText", newCatLevelText);
  v.Field("iphoneIcon", iphoneIcon);
  v.Field("airpodsIcon", airpodsIcon);
  engine::RefField(v, "daily", daily);
}

void Navigation::Methods(engine::MethodTable& t) {
  // The strings are the lookup keys, separate from the C++ names: renaming a method leaves its key
  // alone, while changing a string breaks whoever calls by it.
  const std::pair<const char*, void (Navigation::*)()> plain[] = {
      {"ShopPopUp", &Navigation::ShopPopUp},
      {"CloseShopPopUp", &Navigation::CloseShopPopUp},
      {"SettingsPopUp", &Navigation::SettingsPopUp},
      {"CloseSettingsPopUp", &Navigation::CloseSettingsPopUp},
      {"FeedbackPopUp", &Navigation::FeedbackPopUp},
      {"CloseFeedbackPopUp", &Navigation::CloseFeedbackPopUp},
      {"AchievementPopUp", &Navigation::AchievementPopUp},
      {"CloseAchievementPopUp", &Navigation::CloseAchievementPopUp},
      {"DailyTaskPopUp", &Navigation::DailyTaskPopUp},
      {"CloseDailyTasksPopUp", &Navigation::CloseDailyTasksPopUp},
      {"BuyKennelPopUp", &Navigation::BuyKennelPopUp},
      {"CloseKennelPopUp", &Navigation::CloseKennelPopUp},
      {"AutoMergePopUp", &Navigation::AutoMergePopUp},
      {"CloseAutoMergePopUp", &Navigation::CloseAutoMergePopUp},
      {"DoubleMoneyPopUp", &Navigation::DoubleMoneyPopUp},
      {"CloseDoubleMoneyPopUp", &Navigation::CloseDoubleMoneyPopUp},
      {"CashRewardPopUp", &Navigation::CashRewardPopUp},
      {"CloseCashRewardPopUp", &Navigation::CloseCashRewardPopUp},
      {"IdleMoneyPopUp", &Navigation::IdleMoneyPopUp},
      {"CloseIdleMoneyPopUp", &Navigation::CloseIdleMoneyPopUp},
      {"NewBedPopUp", &Navigation::NewBedPopUp},
      {"CloseNewBedPopUp", &Navigation::CloseNewBedPopUp},
      {"RatePopUp", &Navigation::RatePopUp},
      {"CloseRatePopUp", &Navigation::CloseRatePopUp},
      {"OKButton", &Navigation::OKButton},
      {"WithdrawPopUp", &Navigation::WithdrawPopUp},
      {"CloseWithdrawPopUp", &Navigation::CloseWithdrawPopUp},
      {"PowerUpPopUp", &Navigation::PowerUpPopUp},
      {"ClosePowerUpPopUp", &Navigation::ClosePowerUpPopUp},
      {"SpinPopUp", &Navigation::SpinPopUp},
      {"CloseSpinPopUp", &Navigation::CloseSpinPopUp},
      {"RefreshQuickBuy", &Navigation::RefreshQuickBuy},
  };
  // A copy of the binding: clang before 16 cannot capture a structured binding itself.
  for (auto [name, op] : plain) t.Add(name, [this, op = op] { (this->*op)(); });
  // Added apart because it takes an argument. One that is not a string makes get_if return null
  // instead of throwing, and is passed on as an empty url.
  t.Add("OpenURL", [this](const engine::Arg& a) {
    const auto* url = std::get_if<std::string>(&a);
    OpenURL(url ? *url : std::string());
  });
}
