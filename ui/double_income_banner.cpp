/*
 * Compares GameHandler's double income flag with the state last shown on each update, switches
 * banner and tint only when they differ, and keeps the countdown current meanwhile.
 */
#include "ui/double_income_banner.h"

#include "core/game_handler.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"

void DoubleIncomeBanner::Update() {
  const GameHandler* game = GameHandler::instance;
  // No GameHandler counts as off, so `game` is non-null wherever `on` is true.
  const bool on = game && game->doubleMoneyEnabled;
  if (on != shown_) {
    shown_ = on;
    if (banner) banner->SetActive(on);
    if (tint) tint->SetActive(on);
    if (on && banner)
      if (auto* animator = banner->GetComponent<engine::Animator>()) animator->Play("BannerShow");
  }
  if (on && countdownText) {
    const std::string left = GameHandler::CountdownText(game->doubleMoneyTimer);
    if (countdownText->text != left) countdownText->text = left;
  }
}

void DoubleIncomeBanner::VisitFields(engine::FieldVisitor& v) {
  v.Field("banner", banner);
  v.Field("tint", tint);
  engine::RefField(v, "countdownText", countdownText);
}
