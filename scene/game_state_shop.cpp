// The driver's view of the cat shop, the quick-buy bar and the new-cat announcement.
#include "core/currency_generator.h"
#include "persistence/save_keys.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/scroll_view.h"
#include "rewards/shop_cats.h"
#include "scene/game_state_parts.h"
#include "ui/navigation.h"

namespace scene {

using nlohmann::json;

namespace {

// Accepts a null parent and returns null for a missing child or one without a Text, so callers can
// chain lookups unchecked.
engine::Text* TextOfChild(engine::GameObject* parent, std::size_t index) {
  engine::GameObject* child = parent ? parent->GetChild(index) : nullptr;
  return child ? child->GetComponent<engine::Text>() : nullptr;
}

// Reports the first switched-on offer; its place among the children gives the level, so child 0 is
// level 1. Child 1 of an offer is its icon and child 2 its price.
json QuickBuyOffer(const Navigation& nav) {
  if (!nav.quickBuyParent) return nullptr;
  for (std::size_t k = 0; k < nav.quickBuyParent->childCount(); ++k) {
    engine::GameObject* offer = nav.quickBuyParent->GetChild(k);
    // activeSelf is used, so the offer is still found when the bar itself is hidden by a parent.
    if (!offer->activeSelf()) continue;
    engine::GameObject* icon = offer->GetChild(1);
    auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
    const engine::Text* price = TextOfChild(offer, 2);
    // An offer paid by video is recognised by its icon's sprite. The emptiness check keeps an
    // unset video icon from matching an image that has no sprite.
    return {{"level", k + 1},
            {"name", offer->name()},
            {"ad", image && !nav.videoIcon.empty() && image->sprite == nav.videoIcon},
            {"priceText", price ? json(price->text) : json(nullptr)}};
  }
  return nullptr;
}

// A missing row or button still produces an entry, with null price text and buying disabled, so
// entry i is always level i + 1.
json ShopRows(const ShopCats& shop) {
  json rows = json::array();
  for (std::size_t i = 0; i < shop.rows.size(); ++i) {
    engine::GameObject* button = shop.rows[i] ? shop.rows[i]->GetChild(2) : nullptr;
    const engine::Text* text = TextOfChild(button, 0);
    auto* pressable = button ? button->GetComponent<engine::Button>() : nullptr;
    // The face has a single value, so at most one of "masked", "unlock" and "buyEnabled" is true.
    // Buying also needs the button to be interactable.
    const ShopCats::Face face = shop.FaceOf(i);
    rows.push_back({{"level", i + 1},
                    {"masked", face == ShopCats::Face::Masked},
                    {"unlock", face == ShopCats::Face::Unlock},
                    {"priceText", text ? json(text->text) : json(nullptr)},
                    {"buyEnabled", face == ShopCats::Face::Buy && pressable && pressable->interactable}});
  }
  return rows;
}

}  // namespace

// The navigation and shop halves are independent, so either can be reported without the other.
void DescribeShop(GameSession& session, json& state) {
  if (Navigation* nav = Navigation::instance) {
    state["quickBuy"] = QuickBuyOffer(*nav);
    const persistence::SaveKeys* keys = persistence::SaveKeys::current;
    // With no save keys, or an empty key name, the store is not asked and the answer is 0, the
    // same as for a value never saved.
    state["newCat"] = {
        {"announced", keys && !keys->NEW_CAT.empty() ? session.store().GetInt(keys->NEW_CAT, 0) : 0},
        {"name", nav->newCatNameText ? json(nav->newCatNameText->text) : json(nullptr)},
        {"level", nav->newCatLevelText ? json(nav->newCatLevelText->text) : json(nullptr)}};
  }
  ShopCats* shop = ShopCats::instance;
  if (!shop) return;
  state["shopRows"] = ShopRows(*shop);
  // Both the scroll offset and its range are written as x, then y; the key is omitted when the
  // shop has no scroll view.
  if (engine::ScrollView* view = shop->scrollView) {
    const engine::Vec2 offset = view->offset(), range = view->range();
    state["shopScroll"] = {{"offset", {offset.x, offset.y}}, {"range", {range.x, range.y}}};
  }
}

}  // namespace scene
