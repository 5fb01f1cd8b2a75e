#pragma once

#include <string>
#include <vector>

#include "core/pop_up_state.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"

// Opens and closes the game's pop-ups and shows short notices in the message pop-up. It
// keeps `uiEnabled` (core::PopUpState): true while a pop-up opened here counts as open, so
// touches on cats are ignored. It hears the game's events and answers them with pop-ups.
class Navigation : public engine::BehaviourOf<Navigation>, public core::PopUpState {
 public:
  ~Navigation() override;
  static Navigation* instance;

  engine::GameObject* fader = nullptr;
  engine::GameObject* shopPopUp = nullptr;
  engine::GameObject* settingsPopup = nullptr;
  engine::GameObject* kennelPopUp = nullptr;
  engine::GameObject* newBedPopUp = nullptr;
  engine::GameObject* autoMergePopUp = nullptr;
  engine::GameObject* notificationPopUp = nullptr;
  engine::Text* notificationText = nullptr;
  // Pop-ups that keep the dimming backdrop up while any of them is shown.
  std::vector<engine::GameObject*> popUps;
  // Buttons that cannot be pressed while a message is shown.
  std::vector<engine::Button*> buttons;
  // The quick-buy bar: one child per catalogue position.
  engine::GameObject* quickBuyParent = nullptr;

  // Shows a short notice: the panel slides in, stays 3 s and slides out.
  void NotificationPopUp(const std::string& message);
  void ShopPopUp();
  void CloseShopPopUp();
  void SettingsPopUp();
  void CloseSettingsPopUp();
  void BuyKennelPopUp();
  void CloseKennelPopUp();
  // Announces a bed opened by merges (unless every bed is open already).
  void NewBedPopUp();
  void CloseNewBedPopUp();
  // Offers auto-merge for a video, or spends a purchased run instead.
  void AutoMergePopUp();
  void CloseAutoMergePopUp();
  // Announces a new highest cat. For now it records the announcement; the pop-up itself
  // comes with the shop.
  void NewCatUnlockPopUp(const std::string& sprite, const std::string& level, const std::string& kind,
                         std::int32_t index);
  struct NewCatAnnouncement {
    std::string sprite, level, kind;
    std::int32_t index;
  };
  std::vector<NewCatAnnouncement> newCatAnnouncements;
  // Whether any pop-up of `popUps` is shown.
  bool CheckUIActive() const;

  // Every notice shown this run, oldest first (the driver reports the last ones).
  const std::vector<std::string>& notices() const { return notices_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void Methods(engine::MethodTable& t) override;

 private:
  void StandardOpen(engine::GameObject* popUp, bool pauseTimer, bool clickSound = true,
                    bool killFaderTweens = false);
  void StandardClose(engine::GameObject* popUp);
  void SetButtonsInteractable(bool interactable);
  std::vector<std::string> notices_;
};
