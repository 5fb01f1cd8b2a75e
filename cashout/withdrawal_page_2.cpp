/*
 * Runs the withdrawal cards from the key-value store. Refresh gathers each card's facts, lets
 * cashout::PlanCard decide, stores the new targets and draws the plan. Update ticks on whole
 * seconds of game time, takes a second off the started countdowns and rewrites their labels
 * without making a plan. Stored keys end in the card's index, so reordering withdrawCards would
 * hand one card's saved order to another.
 */
#include "cashout/withdrawal_page_2.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "cashout/account.h"
#include "core/cash_text.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"

WithdrawalPage_2* WithdrawalPage_2::Instance = nullptr;

namespace {

// The stage targets' keys, in the order of cashout::CardFacts::targets.
const char* const kTargetKeys[] = {"Status2Ads", "Status3Ads", "Status4Ads", "Status5Ads", "Status6Ads"};
// Heights of a saving card and of an order card; their widths stay as the scene made them.
constexpr float kSavingHeight = 400, kOrderHeight = 750;

// Key("Time1", 2) gives "Time12": the index follows the name with no separator.
std::string Key(const char* name, std::size_t i) { return name + std::to_string(i); }

void SetEnabled(engine::GameObject* object, bool enabled) {
  if (auto* text = object ? object->GetComponent<engine::Text>() : nullptr) text->enabled = enabled;
}

void SetText(engine::GameObject* object, const std::string& value) {
  if (auto* text = object ? object->GetComponent<engine::Text>() : nullptr) text->text = value;
}

void Show(engine::Component* widget, bool shown) {
  if (widget) widget->gameObject()->SetActive(shown);
}

engine::GameObject* Child(engine::GameObject* o, std::size_t i) { return o ? o->GetChild(i) : nullptr; }

}  // namespace

// The check keeps a page that goes late from clearing the pointer after another page has taken it
// over in Awake.
WithdrawalPage_2::~WithdrawalPage_2() {
  if (Instance == this) Instance = nullptr;
}

void WithdrawalPage_2::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void WithdrawalPage_2::Awake() { Instance = this; }

void WithdrawalPage_2::OnEnable() { Refresh(); }

void WithdrawalPage_2::Update() {
  const double now = scene().clock().time();
  if (now < nextUpdate) return;
  // A late frame gives one tick, not several: with nextUpdate at 5 and the time at 7.4, one second
  // is taken off and the next tick is due at 8.
  nextUpdate = static_cast<std::int32_t>(std::floor(now)) + 1;
  UpdateEverySecond();
}

core::Duration WithdrawalPage_2::Gettime(const std::string& key, std::size_t i) const {
  const std::string name = Key(key.c_str(), i);
  // The default is passed as text, so an absent entry goes through the same parsing as a stored
  // one. Nothing is written here; the entry first appears when a tick stores the shortened time.
  const std::string text = services().store->GetString(name, core::DurationText(core::Duration::FullDay()));
  if (const auto left = core::ParseDuration(text)) return *left;
  // Only a foreign store holds anything else; such a countdown starts again. Said once a run.
  if (unreadable_.insert(name).second)
    spdlog::warn("{}: \"{}\" is not a countdown; it reads as a fresh one", name, text);
  return core::Duration::FullDay();
}

cashout::CardFacts WithdrawalPage_2::FactsOf(std::size_t i) const {
  const store::KeyValueStore& kv = *services().store;
  cashout::CardFacts facts;
  facts.cash = kv.GetFloat("Cash", 0);
  facts.accountChars = cashout::AccountChars(kv);
  facts.adsWatched = kv.GetInt("AdsWatched", 0);
  for (std::size_t k = 0; k < facts.targets.size(); ++k)
    facts.targets[k] = kv.GetInt(Key(kTargetKeys[k], i), 0);
  facts.countdown1 = Gettime("Time1", i);
  facts.countdown2 = Gettime("Time2", i);
  return facts;
}

// Tolerates short lists and null cards: a missing status is an empty text and a missing card a
// goal of 0 and 0. Only card 0 gets a null previous goal; a null card before i still passes one of
// 0 and 0.
cashout::CardPlan WithdrawalPage_2::PlanOf(std::size_t i) const {
  const auto status = [this](std::size_t k) { return k < hStatuses.size() ? hStatuses[k] : std::string(); };
  const cashout::StatusTexts texts{status(0), status(2), status(4)};
  const WithdrawCard* card = i < withdrawCards.size() ? withdrawCards[i] : nullptr;
  const WithdrawCard* before = i > 0 && i - 1 < withdrawCards.size() ? withdrawCards[i - 1] : nullptr;
  const cashout::CardGoal goal{card ? card->highest : 0, card ? card->subtract : 0};
  const cashout::CardGoal previous{before ? before->highest : 0, before ? before->subtract : 0};
  return cashout::PlanCard(i, goal, i > 0 ? &previous : nullptr, FactsOf(i), texts);
}

void WithdrawalPage_2::Refresh() {
  store::KeyValueStore& kv = *services().store;
  for (std::size_t i = 0; i < withdrawCards.size(); ++i) {
    if (i > 0 && withdrawCards[i - 1]) {
      const float cash = kv.GetFloat("Cash", 0);
      const std::int32_t before = withdrawCards[i - 1]->highest;
      spdlog::debug("{}>{} {}", core::FloatText(cash), before,
                    cash > static_cast<float>(before) ? "True" : "False");
    }
    const cashout::CardPlan plan = PlanOf(i);
    // Targets are stored even for a null card, which merely goes undrawn. On card 2, k = 1 writes
    // "Status3Ads2", and from then on that nonzero value makes the tick run the card's first
    // countdown.
    for (const auto& [k, target] : plan.newTargets) kv.SetInt(Key(kTargetKeys[k], i), target);
    if (withdrawCards[i]) Draw(*withdrawCards[i], plan);
  }
}

// An unset part of the plan means "leave the widget as it is", not "clear it". Missing widgets are
// skipped, so a card may lack some of them.
void WithdrawalPage_2::Draw(WithdrawCard& card, const cashout::CardPlan& plan) const {
  if (card.remaining && plan.status) card.remaining->text = services().Localized(*plan.status);
  if (plan.statusShown) Show(card.remaining, *plan.statusShown);
  if (card.current && plan.current) card.current->text = *plan.current;
  if (card.slider && plan.barMax) {
    // The maximum first: a value above the old maximum would be clamped to it.
    card.slider->maxValue = *plan.barMax;
    // Read whenever barMax is set, so a plan must set the two together.
    card.slider->SetValue(*plan.barValue);
  }
  if (plan.barShown) Show(card.slider, *plan.barShown);
  if (card.cardImg && plan.orderLook) {
    const std::size_t look = *plan.orderLook ? 1 : 0;
    if (look < cardImgs.size()) card.cardImg->sprite = cardImgs[look];
    card.cardImg->gameObject()->size.y = *plan.orderLook ? kOrderHeight : kSavingHeight;
  }
  if (plan.vBarShown) Show(card.vSlider, *plan.vBarShown);
  if (card.vSlider && plan.vBarValue) card.vSlider->SetValue(*plan.vBarValue);
  for (std::size_t k = 0; k < plan.labelEnabled.size(); ++k)
    if (plan.labelEnabled[k]) SetEnabled(Child(card.vertical, k), *plan.labelEnabled[k]);
  // The numbering is crossed: the first countdown's label hangs under child 2 of the timeline, the
  // second's under child 0. UpdateEverySecond relies on the same layout.
  engine::GameObject* countdown1 = Child(Child(card.vertical, 2), 0);
  engine::GameObject* countdown2 = Child(Child(card.vertical, 0), 0);
  if (plan.countdown1Enabled) SetEnabled(countdown1, *plan.countdown1Enabled);
  if (plan.countdown1Text) SetText(countdown1, *plan.countdown1Text);
  if (plan.countdown2Enabled) SetEnabled(countdown2, *plan.countdown2Enabled);
  if (plan.countdown2Text) SetText(countdown2, *plan.countdown2Text);
}

void WithdrawalPage_2::UpdateEverySecond() {
  store::KeyValueStore& kv = *services().store;
  const core::Duration second = core::Duration::Seconds(1);
  for (std::size_t i = 0; i < withdrawCards.size(); ++i) {
    const std::int32_t started3 = kv.GetInt(Key("Status3Ads", i), 0),
                       started5 = kv.GetInt(Key("Status5Ads", i), 0);
    // Both countdowns are stored before the checks below, so time runs down even for a null card
    // or one whose label is not redrawn. A nonzero Status3Ads or Status5Ads is the sign that the
    // matching countdown has started.
    if (started3 != 0) kv.SetString(Key("Time1", i), core::DurationText(Gettime("Time1", i) - second));
    if (started5 != 0) kv.SetString(Key("Time2", i), core::DurationText(Gettime("Time2", i) - second));
    WithdrawCard* card = withdrawCards[i];
    if (!card) continue;
    const float cash = kv.GetFloat("Cash", 0);
    const std::int32_t watched = kv.GetInt("AdsWatched", 0);
    // Still saving: Cash is short of the goal and no first target is stored. Once Status2Ads is
    // set the order goes on even with less Cash; with highest 100, Cash 40 and a target of 5 the
    // card is not skipped here.
    if (cash < static_cast<float>(card->highest) && kv.GetInt(Key("Status2Ads", i), 0) == 0) continue;
    if (watched < kv.GetInt(Key("Status2Ads", i), 0)) continue;
    const core::Duration left1 = Gettime("Time1", i);
    // The first wait ends only when both the ad count and the time are met. With a target of 20
    // and 18 ads watched, a countdown that has run out is still the one written.
    if (watched < started3 || !left1.RunOut()) {
      SetText(Child(Child(card->vertical, 2), 0), core::DurationText(left1));
      continue;
    }
    if (watched < kv.GetInt(Key("Status4Ads", i), 0)) continue;
    const core::Duration left2 = Gettime("Time2", i);
    // The second wait is over on both counts as well, so its label is left alone.
    if (watched >= started5 && left2.RunOut()) continue;
    SetText(Child(Child(card->vertical, 0), 0), core::DurationText(left2));
  }
}

void WithdrawalPage_2::VisitFields(engine::FieldVisitor& v) {
  engine::RefField(v, "withdrawCards", withdrawCards);
  v.Field("vStatuses", vStatuses);
  v.Field("hStatuses", hStatuses);
  v.Field("cardImgs", cardImgs);
}

void WithdrawalPage_2::Methods(engine::MethodTable& t) {
  t.Add("Refresh", [this] { Refresh(); });
}
