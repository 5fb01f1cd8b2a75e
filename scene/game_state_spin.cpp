// The driver's view of the spin wheel and of the offline reward.
#include "core/game_handler.h"
#include "persistence/state_saving.h"
#include "platform/store/key_value_store.h"
#include "rewards/spin_reward.h"
#include "scene/game_state_parts.h"
#include "ui/navigation.h"

namespace scene {

using nlohmann::json;

namespace {

// A null object and an object without a Text component both give JSON null, so the result of a
// child lookup can be passed straight in. A blank label gives an empty string instead.
json TextOf(const engine::GameObject* o) {
  const auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
  return t ? json(t->text) : json(nullptr);
}

}  // namespace

// Adds "spin" and "offline" to the caller's object, each only while its singleton exists, so a
// reader must allow for either key being absent.
void DescribeSpin(GameSession& session, json& state) {
  store::KeyValueStore& kv = session.store();
  if (SpinReward* spin = SpinReward::Instance) {
    const engine::GameObject* window = GameHandler::instance ? GameHandler::instance->fortuneWindow : nullptr;
    // A negative litSegment() means no lit segment and is written as null, while drawnSegment is
    // rand as it stands. The piece counts come from the store and their texts from the labels, so
    // the two can be compared. panelText depends on child order: it reads index 1.
    state["spin"] = {
        {"pageShown", window && window->activeInHierarchy()},
        {"litSegment", spin->litSegment() >= 0 ? json(spin->litSegment()) : json(nullptr)},
        {"drawnSegment", spin->rand},
        {"spinning", spin->spinning()},
        {"buttonEnabled", spin->spinButton && spin->spinButton->interactable},
        {"iPhone", kv.GetInt("iPhone", 0)},
        {"airPod", kv.GetInt("AirPod", 0)},
        {"iPhoneText", spin->iphonePiecesTxt ? json(spin->iphonePiecesTxt->text) : json(nullptr)},
        {"airPodText", spin->airPodPiecesTxt ? json(spin->airPodPiecesTxt->text) : json(nullptr)},
        {"panelShown", spin->panel && spin->panel->activeSelf()},
        {"panelText", spin->panel ? TextOf(spin->panel->GetChild(1)) : json(nullptr)}};
  }
  if (StateSaving* saving = StateSaving::instance) {
    // "paid" stays null until offlineRewardPaid holds a value, which keeps "nothing paid yet"
    // apart from a paid amount of zero.
    state["offline"] = {
        {"checked", saving->offlineChecked()},
        {"waitingForTuning", saving->offlineWaiting()},
        {"paid",
         saving->offlineRewardPaid ? json(core::AmountText(*saving->offlineRewardPaid)) : json(nullptr)},
        {"popUpAsked", saving->offlinePopUpAsked},
        {"popUpOpened", Navigation::instance && Navigation::instance->idleMoneyPopUpOpened},
        {"label", saving->idleMoneyText ? json(saving->idleMoneyText->text) : json(nullptr)}};
  }
}

}  // namespace scene
