/*
 * Checks the two entries of the form, stores the account and brings the screens up to date.
 * RefreshForm fills the form from the store whenever it is enabled; BindAccount goes the other
 * way, from the fields to the store. The account has to be stored before the pop-up event and the
 * page refresh, so that whatever reads the store from there on finds the new one.
 */
#include "cashout/bind.h"

#include "cashout/account.h"
#include "cashout/withdrawal_page_2.h"
#include "core/cash_text.h"
#include "core/game_events.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"

namespace {

// The Cash all the cards' goals add up to.
constexpr float kAllGoals = 1500;
// Fewer characters than this are refused.
constexpr std::size_t kShortestAccount = 6;

}  // namespace

void Bind::OnEnable() { RefreshForm(); }

void Bind::RefreshForm() {
  const store::KeyValueStore& kv = *services().store;
  const std::string account = kv.GetString("Account", "");
  // With no account of full length stored, the entries and the text stay as they are.
  if (cashout::CharCount(account) >= kShortestAccount) {
    if (inputField1) inputField1->SetText("");
    if (inputField2) inputField2->SetText("");
    if (txt) txt->text = services().Formatted("Current account\n({0})", {account});
  }
  const float cash = kv.GetFloat("Cash", 0);
  if (cardTxt) cardTxt->text = core::CashText(cash) + "/" + core::FloatText(kAllGoals);
  if (cardSlider) {
    cardSlider->maxValue = kAllGoals;
    // The bar gets the balance as stored, while the figure above goes through CashText.
    cardSlider->SetValue(cash);
  }
}

void Bind::BindAccount() {
  // A missing field reads as empty and is refused as too short.
  const std::string account = inputField1 ? inputField1->text() : std::string();
  if (cashout::CharCount(account) < kShortestAccount) {
    events().Publish(core::Notice{"Please enter at least 6 characters"});
    return;
  }
  // Length is checked first, so two empty entries, though equal, never get this far.
  if (!inputField2 || inputField2->text() != account) {
    events().Publish(core::Notice{"Info doesn't match"});
    return;
  }
  store::KeyValueStore& kv = *services().store;
  kv.SetString("Account", account);
  // Binding again replaces the account but leaves the flag, already 1, unwritten.
  if (kv.GetInt("Binded", 0) != 1) kv.SetInt("Binded", 1);
  events().Publish(core::WithdrawPopUpDue{});
  // The page the pop-up shows; a hidden one refreshes itself when next shown.
  for (WithdrawalPage_2* page : scene().root().GetComponentsInChildren<WithdrawalPage_2>())
    if (page->enabled) {
      page->Refresh();
      break;
    }
  if (canvasBind) canvasBind->SetActive(false);
}

void Bind::VisitFields(engine::FieldVisitor& v) {
  engine::RefField(v, "inputField1", inputField1);
  engine::RefField(v, "inputField2", inputField2);
  v.Field("canvasBind", canvasBind);
  engine::RefField(v, "txt", txt);
  engine::RefField(v, "cardTxt", cardTxt);
  engine::RefField(v, "cardSlider", cardSlider);
}

void Bind::Methods(engine::MethodTable& t) {
  t.Add("BindAccount", [this] { BindAccount(); });
}
