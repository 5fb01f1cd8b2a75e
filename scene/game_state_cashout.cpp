// The driver's view of the cash-out pages: every withdrawal card, the bound-account flag and
// the announcement line. The account itself is not reported.
#include "cashout/announcement.h"
#include "cashout/withdrawal_page_2.h"
#include "core/duration.h"
#include "platform/store/key_value_store.h"
#include "scene/game_state_parts.h"
#include "ui/navigation.h"

namespace scene {

using nlohmann::json;

namespace {

// Inactive objects are searched as well, so a page is found while it is closed. If there are
// several, only the first one returned is used; null means there is none.
template <class T>
T* FirstIn(GameSession& session) {
  const auto all = session.scene().root().GetComponentsInChildren<T>(/*includeInactive=*/true);
  return all.empty() ? nullptr : all.front();
}

// A null pointer counts as hidden, which spares callers a check. The Component overload tests only
// the activity of the object and its parents, not the component's own enabled flag.
bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// A label of the card's timeline: its text while it is shown, else null.
json Label(engine::GameObject* vertical, std::size_t child, bool countdown) {
  // A countdown's text sits one level deeper, on the first child of the timeline entry. A null at
  // any step falls through to a JSON null.
  engine::GameObject* o = vertical ? vertical->GetChild(child) : nullptr;
  if (o && countdown) o = o->GetChild(0);
  auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
  return text && text->enabled && o->activeInHierarchy() ? json(text->text) : json(nullptr);
}

// An empty slot yields null instead of being skipped, so a card's position in the list stays equal
// to its index.
json Card(const WithdrawalPage_2& page, std::size_t i) {
  const WithdrawCard* card = page.withdrawCards[i];
  if (!card) return nullptr;
  // These countdowns come from the page's times and are present whether or not a label shows them;
  // the "Shown" keys below hold what the labels display.
  json c = {{"index", i},
            {"stage", cashout::StageName(page.PlanOf(i).stage)},
            {"highest", card->highest},
            {"subtract", card->subtract},
            {"countdown1", core::DurationText(page.Gettime("Time1", i))},
            {"countdown2", core::DurationText(page.Gettime("Time2", i))}};
  // Unlike the timeline labels, this text is reported even while hidden, with its visibility in a
  // separate key.
  c["statusText"] = card->remaining ? json(card->remaining->text) : json(nullptr);
  c["statusShown"] = Shown(card->remaining);
  c["progress"] = card->current ? json(card->current->text) : json(nullptr);
  if (card->slider)
    c["bar"] = {
        {"shown", Shown(card->slider)}, {"value", card->slider->value()}, {"max", card->slider->maxValue}};
  if (card->vSlider) c["orderBar"] = {{"shown", Shown(card->vSlider)}, {"value", card->vSlider->value()}};
  // The child numbers run against the countdown numbers: the first countdown is in child 2, the
  // second in child 0.
  c["countdown1Shown"] = Label(card->vertical, 2, true);
  c["countdown2Shown"] = Label(card->vertical, 0, true);
  c["height"] = card->cardImg ? json(card->cardImg->gameObject()->size.y) : json(nullptr);
  return c;
}

}  // namespace

// The account counts as bound only when the stored value is exactly 1; an unset key reads as 0.
void DescribeCashout(GameSession& session, json& state) {
  json withdrawals = {{"accountBound", session.store().GetInt("Binded", 0) == 1}};
  if (Navigation* nav = Navigation::instance) {
    withdrawals["shown"] = Shown(nav->withdrawPopup);
    withdrawals["bindFormShown"] = Shown(nav->bindPopup);
  }
  json cards = json::array();
  // Without a page the list stays an empty array, so "cards" is present either way.
  if (const WithdrawalPage_2* page = FirstIn<WithdrawalPage_2>(session))
    for (std::size_t i = 0; i < page->withdrawCards.size(); ++i) cards.push_back(Card(*page, i));
  withdrawals["cards"] = cards;
  state["withdrawals"] = withdrawals;

  // The whole key is left out when the scene has no announcement line; a missing text or fade
  // target only turns its own fields into null.
  if (const Announcement* line = FirstIn<Announcement>(session)) {
    json told = json::array();
    for (const auto& r : line->told()) told.push_back({{"userId", r.userId}, {"reward", r.reward}});
    state["announcements"] = {
        {"told", told},
        {"text", line->txt ? json(line->txt->text) : json(nullptr)},
        {"opacity", line->cr ? json(line->cr->alpha) : json(nullptr)},
        {"x", line->txt ? json(line->txt->gameObject()->anchoredPosition().x) : json(nullptr)}};
  }
}

}  // namespace scene
