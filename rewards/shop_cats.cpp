/*
 * Turns the stored unlock flags, the highest level reached and the catalogue's prices into what
 * each shop row shows and what its button does. Start and MaskCats both lead to DrawRows, which
 * draws the rows in ascending order. An unlock goes from the button to UnlockCat, which remembers
 * the level and asks for the video; RewardCat then stores that level's flag and redraws. No row
 * keeps state between drawings, so a change in the store shows at the next one.
 */
#include "rewards/shop_cats.h"

#include <spdlog/spdlog.h>

#include "core/currency_generator.h"
#include "core/game_events.h"
#include "core/game_handler.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"

ShopCats* ShopCats::instance = nullptr;

namespace {

// A null parent or child gives null, so lookups can be chained and just the result tested.
template <class T>
T* ComponentOfChild(engine::GameObject* parent, std::size_t index) {
  engine::GameObject* child = parent ? parent->GetChild(index) : nullptr;
  return child ? child->GetComponent<T>() : nullptr;
}

void Buy() {
  if (GameHandler::instance) GameHandler::instance->BuyCat();
}

}  // namespace

// Another shop may have taken over the pointer in its Awake; the test keeps this one from clearing
// it.
ShopCats::~ShopCats() {
  if (instance == this) instance = nullptr;
}

void ShopCats::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ShopCats::Awake() {
  instance = this;
  // A raised price shows in the shop's rows at once, and so do the rows a new level opens.
  Subscribe<core::PriceRaised>([this](const core::PriceRaised&) { MaskCats(); });
  Subscribe<core::LevelReached>([this](const core::LevelReached&) { MaskCats(); });
}

void ShopCats::Start() {
  services().store->SetInt("Unlocked0", 1);
  // The scene's button texts may carry a "Buy" line above the price; the rows show the price alone.
  for (engine::GameObject* row : rows) {
    auto* text = ComponentOfChild<engine::Text>(row ? row->GetChild(2) : nullptr, 0);
    if (!text) continue;
    // "Buy\n250" becomes "250". This matters for a row without a catalogue price, whose text
    // buyFace leaves alone.
    for (std::size_t at; (at = text->text.find("Buy\n")) != std::string::npos;) text->text.erase(at, 4);
  }
  // Not MaskCats, which would count the start-up drawing in maskRefreshes.
  DrawRows();
}

const board::Catalogue* ShopCats::catsList() const {
  return GameHandler::instance ? &GameHandler::instance->board().catalogue() : nullptr;
}

void ShopCats::MaskCats() {
  ++maskRefreshes;
  DrawRows();
}

void ShopCats::DrawRows() {
  // A row that DrawRow leaves early, being null or without a button, thus reads as Masked.
  faces_.assign(rows.size(), Face::Masked);
  // The level of the last unlockable row drawn so far (1 before any).
  std::int32_t lastUnlockable = 1;
  for (std::size_t i = 0; i < rows.size(); ++i) DrawRow(i, lastUnlockable);
}

void ShopCats::DrawRow(std::size_t i, std::int32_t& lastUnlockable) {
  engine::GameObject* row = rows[i];
  if (!row) return;
  const auto n = static_cast<std::int32_t>(i) + 1;
  auto* picture = ComponentOfChild<engine::Image>(row, 0);
  engine::GameObject* nameObject = row->GetChild(1);
  auto* name = nameObject ? nameObject->GetComponent<engine::Text>() : nullptr;
  engine::GameObject* buttonObject = row->GetChild(2);
  auto* button = buttonObject ? buttonObject->GetComponent<engine::Button>() : nullptr;
  auto* text = ComponentOfChild<engine::Text>(buttonObject, 0);
  auto* icon = ComponentOfChild<engine::Image>(buttonObject, 1);
  if (!button) {
    spdlog::warn("shop row {} has no button", n);
    return;
  }

  auto rebind = [&](std::function<void()> handler) {
    button->RemoveAllListeners();
    if (name) name->text = services().Localized(nameObject->tag());  // the kind, in the player's language
    button->AddListener(std::move(handler));
  };
  auto buyFace = [&] {
    if (icon) icon->sprite = cashIcon;
    const board::Catalogue* cats = catsList();
    CurrencyGenerator* price = cats ? cats->Earnings(i) : nullptr;
    if (text && price) {
      text->text = price->buyingPrice;
      GameHandler::AbbreviateTxt(*text);
    }
    faces_[i] = Face::Buy;
  };

  // Undoes the mystery picture of an earlier drawing; a row past the end of the list keeps the
  // picture it has.
  if (picture && i < sprites.size()) picture->sprite = sprites[i];
  // Each row starts as a buy row, and the branches below change what differs.
  rebind(Buy);
  buyFace();

  store::KeyValueStore& kv = *services().store;
  // A level the player has reached is never a mystery: the bar sells it already.
  const bool reached = n <= kv.GetInt("HighestLevel", 1);
  // Tested before `reached`, so a reached level with this flag still asks for a video until its
  // Unlocked flag is set.
  if (kv.GetInt("Unlockable" + std::to_string(n), 0) == 1) {
    button->interactable = true;
    rebind([n] {
      if (ShopCats::instance) ShopCats::instance->UnlockCat(n);
    });
    if (text) text->text = services().Localized("Unlock");
    if (icon) icon->sprite = videoIcon;
    faces_[i] = Face::Unlock;
    if (kv.GetInt("Unlocked" + std::to_string(n), 0) == 1) {
      rebind(Buy);
      buyFace();
    }
    // After level 3 this is 3, and the next row has i = 3, so it can be masked. The starting 1
    // exempts row 0 alone.
    lastUnlockable = n;
  } else if (reached) {
    // An earlier drawing may have disabled the button while the row was masked.
    button->interactable = true;
  } else if (static_cast<std::int32_t>(i) >= lastUnlockable) {
    // Every row not reached yet that is not open to unlocking stays a mystery.
    if (picture) picture->sprite = sprite;
    if (name) name->text = services().Localized("???");
    // The Buy listener is still attached; disabling the button is what stops a sale.
    button->interactable = false;
    if (text) text->text = services().Localized("???");
    if (icon) icon->sprite = lockedIcon;
    faces_[i] = Face::Masked;
  }
}

void ShopCats::UnlockCat(std::int32_t index) {
  // Set before the request, since the reward can arrive within that call and RewardCat reads it.
  catToUnlock = index;
  spdlog::debug("playvideo");
  if (GameHandler::instance) GameHandler::instance->PlayRewardedAd(1);
  events().Publish(core::UnlockVideoAsked{index});  // the new-cat pop-up closes
}

void ShopCats::RewardCat() {
  services().store->SetInt("Unlocked" + std::to_string(catToUnlock), 1);
  spdlog::info("cat {} unlocked", catToUnlock);
  MaskCats();
}

void ShopCats::ShowHighestUnlocked() {
  if (!scrollView || rows.empty()) return;
  std::size_t highest = 1;
  // Searches downward, so gaps don't matter: with levels 3 and 5 flagged it stops at 5 and scrolls
  // to rows[4].
  for (std::size_t n = rows.size(); n > 1; --n)
    if (services().store->GetInt("Unlocked" + std::to_string(n), 0) == 1) {
      highest = n;
      break;
    }
  if (engine::GameObject* row = rows[highest - 1]) scrollView->ScrollTo(*row);
}

void ShopCats::VisitFields(engine::FieldVisitor& v) {
  v.Field("rows", rows);
  v.Field("sprite", sprite);
  v.Field("videoIcon", videoIcon);
  v.Field("lockedIcon", lockedIcon);
  v.Field("cashIcon", cashIcon);
  v.Field("sprites", sprites);
  engine::RefField(v, "scrollView", scrollView);
}

void ShopCats::Methods(engine::MethodTable& t) {
  t.Add("MaskCats", [this] { MaskCats(); });
  t.Add("UnlockCat", [this](const engine::Arg& a) {
    // An argument of another type is ignored.
    if (auto* x = std::get_if<std::int64_t>(&a)) UnlockCat(static_cast<std::int32_t>(*x));
  });
}
