#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"

// The binding form: the player enters an account twice; once it is stored, the withdrawal
// cards can go on past their goals. The account stays on the device (the store) and is
// never logged. A later binding replaces the earlier account.
class Bind : public engine::BehaviourOf<Bind> {
 public:
  // The account, and the account again to confirm it.
  engine::InputField *inputField1 = nullptr, *inputField2 = nullptr;
  // The form, hidden after a binding.
  engine::GameObject* canvasBind = nullptr;
  // The bound account.
  engine::Text* txt = nullptr;
  // Cash progress toward 1500.
  engine::Text* cardTxt = nullptr;
  engine::Slider* cardSlider = nullptr;

  // The confirm button: checks both entries and binds the account.
  void BindAccount();

  void OnEnable() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void Methods(engine::MethodTable& t) override;

 private:
  // Redraws the form each time it is shown.
  void RefreshForm();
};
