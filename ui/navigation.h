#pragma once

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"

// Opens and closes the game's pop-ups and shows short notices in the message pop-up.
class Navigation : public engine::BehaviourOf<Navigation> {
 public:
  ~Navigation() override;
  static Navigation* instance;

  // True while a pop-up opened here counts as open: touches on cats are ignored.
  bool uiEnabled = false;

  engine::GameObject* fader = nullptr;
  engine::GameObject* shopPopUp = nullptr;
  engine::GameObject* settingsPopup = nullptr;
  engine::GameObject* kennelPopUp = nullptr;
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
  void StandardOpen(engine::GameObject* popUp, bool pauseTimer);
  void StandardClose(engine::GameObject* popUp);
  void SetButtonsInteractable(bool interactable);
  std::vector<std::string> notices_;
};
