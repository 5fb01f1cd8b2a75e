#include "ui/navigation.h"

#include "config/google_sheets_data_load.h"
#include "core/game_events.h"
#include "core/game_handler.h"
#include "core/iap_purchases.h"
#include "core/shop_unlocks.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"
#include "ui/sound_manager.h"

Navigation* Navigation::instance = nullptr;

namespace {
constexpr float kMessageHiddenY = 1500;
constexpr float kMessageShownY = 1314;

void PlayState(engine::GameObject* popUp, const std::string& state) {
  if (auto* animator = popUp ? popUp->GetComponent<engine::Animator>() : nullptr) animator->Play(state);
}
}  // namespace

Navigation::~Navigation() {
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
  Subscribe<core::BedEarnedByMerges>([this](const core::BedEarnedByMerges&) { NewBedPopUp(); });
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
    engine::GameObject* offer = quickBuyParent ? quickBuyParent->GetChild(raised.position) : nullptr;
    engine::GameObject* labelObject = offer ? offer->GetChild(2) : nullptr;
    if (auto* label = labelObject ? labelObject->GetComponent<engine::Text>() : nullptr) {
      label->text = raised.price;
      GameHandler::AbbreviateTxt(*label);
    }
  });
}

void Navigation::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (current == this) current = nullptr;
}

bool Navigation::CheckUIActive() const {
  for (engine::GameObject* p : popUps)
    if (p && p->activeSelf()) return true;
  return false;
}

void Navigation::StandardOpen(engine::GameObject* popUp, bool pauseTimer, bool clickSound,
                              bool killFaderTweens) {
  scene().clock().SetTimeScale(1);
  uiEnabled = true;
  if (clickSound) SoundManager::Play(&SoundManager::sound1);
  if (fader) fader->SetActive(true);
  if (killFaderTweens && fader) scene().tweens().Kill(*fader);
  if (!popUp) return;
  popUp->SetActive(true);
  PlayState(popUp, "PopUpOpen");
  if (pauseTimer)
    Invoke(1, [this, popUp] {
      if (popUp->activeSelf()) scene().clock().SetTimeScale(0);
    });
}

void Navigation::StandardClose(engine::GameObject* popUp) {
  scene().clock().SetTimeScale(1);
  SoundManager::Play(&SoundManager::sound1);
  PlayState(popUp, "PopUpClose");
  uiEnabled = false;
  if (popUp) popUp->SetActive(false);
  if (!CheckUIActive() && fader) fader->SetActive(false);
}

void Navigation::Start() {
  // Every quick-buy offer buys the cat it is named after.
  if (!quickBuyParent) return;
  for (engine::GameObject* offer : quickBuyParent->Children()) {
    if (auto* button = offer->GetComponent<engine::Button>())
      button->AddListener([] {
        if (GameHandler::instance) GameHandler::instance->BuyCat();
      });
    if (engine::GameObject* icon = offer->GetChild(1)) {
      icon->size = {85, 50};
      if (auto* image = icon->GetComponent<engine::Image>()) image->preserveAspect = true;
    }
  }
}

void Navigation::ShopPopUp() { StandardOpen(shopPopUp, false); }
void Navigation::CloseShopPopUp() { StandardClose(shopPopUp); }
void Navigation::SettingsPopUp() { StandardOpen(settingsPopup, true); }
void Navigation::CloseSettingsPopUp() { StandardClose(settingsPopup); }
void Navigation::BuyKennelPopUp() { StandardOpen(kennelPopUp, true); }
void Navigation::CloseKennelPopUp() { StandardClose(kennelPopUp); }

void Navigation::NewBedPopUp() {
  scene().clock().SetTimeScale(1);
  if (services().store->GetInt("BedsFull", 0) == 1) return;
  StandardOpen(newBedPopUp, true, /*clickSound=*/false, /*killFaderTweens=*/true);
}

void Navigation::CloseNewBedPopUp() {
  scene().clock().SetTimeScale(1);
  SoundManager::Play(&SoundManager::sound1);
  PlayState(newBedPopUp, "PopUpClose");
  if (fader) scene().tweens().Kill(*fader);
  uiEnabled = false;
  if (newBedPopUp) newBedPopUp->SetActive(false);
  if (!CheckUIActive() && fader) fader->SetActive(false);
}

void Navigation::AutoMergePopUp() {
  scene().clock().SetTimeScale(1);
  if (services().store->GetInt("PurchasedAutoMerges", 0) > 0) {
    if (IAPPurchases::instance) IAPPurchases::instance->UsePurchasedAutoMerge();
    return;
  }
  StandardOpen(autoMergePopUp, true);
}

void Navigation::CloseAutoMergePopUp() { StandardClose(autoMergePopUp); }

void Navigation::NewCatUnlockPopUp(const std::string& sprite, const std::string& level,
                                   const std::string& kind, std::int32_t index) {
  newCatAnnouncements.push_back({sprite, level, kind, index});
}

void Navigation::SetButtonsInteractable(bool interactable) {
  for (engine::Button* b : buttons)
    if (b) b->interactable = interactable;
}

void Navigation::NotificationPopUp(const std::string& message) {
  notices_.push_back(message);
  SoundManager::Play(&SoundManager::sound6);
  scene().clock().SetTimeScale(1);
  SetButtonsInteractable(false);
  if (!notificationPopUp) return;
  engine::GameObject* panel = notificationPopUp;
  engine::Tweens& tweens = scene().tweens();
  auto& at = panel->localPosition;
  // Every step of the sequence runs the game clock again: a pause must not strand a message.
  tweens.MoveLocal(*panel, {at.x, kMessageHiddenY, at.z}, 0).OnComplete([this, panel, message, &tweens] {
    panel->SetActive(true);
    scene().clock().SetTimeScale(1);
    if (notificationText) notificationText->text = message;
    const engine::Vec3 p = panel->localPosition;
    tweens.MoveLocal(*panel, {p.x, kMessageShownY, p.z}, 0.3f).OnComplete([this, panel, &tweens] {
      scene().clock().SetTimeScale(1);
      const engine::Vec3 q = panel->localPosition;
      tweens.MoveLocal(*panel, {q.x, kMessageHiddenY, q.z}, 0.15f).SetDelay(3).OnComplete([this, panel] {
        scene().clock().SetTimeScale(1);
        panel->SetActive(false);
        SetButtonsInteractable(true);
      });
    });
  });
}

void Navigation::VisitFields(engine::FieldVisitor& v) {
  v.Field("fader", fader);
  v.Field("shopPopUp", shopPopUp);
  v.Field("settingsPopup", settingsPopup);
  v.Field("kennelPopUp", kennelPopUp);
  v.Field("newBedPopUp", newBedPopUp);
  v.Field("autoMergePopUp", autoMergePopUp);
  v.Field("notificationPopUp", notificationPopUp);
  engine::RefField(v, "notificationText", notificationText);
  v.Field("popUps", popUps);
  engine::RefField(v, "buttons", buttons);
  v.Field("quickBuyParent", quickBuyParent);
}

void Navigation::Methods(engine::MethodTable& t) {
  t.Add("ShopPopUp", [this] { ShopPopUp(); });
  t.Add("CloseShopPopUp", [this] { CloseShopPopUp(); });
  t.Add("SettingsPopUp", [this] { SettingsPopUp(); });
  t.Add("CloseSettingsPopUp", [this] { CloseSettingsPopUp(); });
  t.Add("BuyKennelPopUp", [this] { BuyKennelPopUp(); });
  t.Add("CloseKennelPopUp", [this] { CloseKennelPopUp(); });
  t.Add("CloseNewBedPopUp", [this] { CloseNewBedPopUp(); });
  t.Add("AutoMergePopUp", [this] { AutoMergePopUp(); });
  t.Add("CloseAutoMergePopUp", [this] { CloseAutoMergePopUp(); });
}
