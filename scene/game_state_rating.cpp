// The driver's view of the rating window and the first-run tutorial.
#include "platform/store/key_value_store.h"
#include "scene/game_state_parts.h"
#include "services/rate_game.h"
#include "ui/tutorial.h"

namespace scene {

using nlohmann::json;

namespace {

bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

// The two stored counters are collected first, so they are reported even when the scene has no
// rating window. Inactive windows are included in the search.
void DescribeRating(GameSession& session, json& state) {
  store::KeyValueStore& kv = session.store();
  const auto windows = session.scene().root().GetComponentsInChildren<RateGame>(true);
  json rating = {{"gameOpenCounter", kv.GetInt("gameOpenCounter", 0)},
                 {"isAppRated", kv.GetInt("isAppRated", 0)}};
  if (windows.empty()) {
    state["rating"] = rating;
    return;
  }
  const RateGame& w = *windows.front();
  // The first visible panel in this order wins if several are up; null means none is, and "shown"
  // is derived from that.
  const char* panel = Shown(w.mainPanel)           ? "stars"
                      : Shown(w.ratingMarketPanel) ? "store"
                      : Shown(w.feedBackPanel)     ? "feedback"
                                                   : nullptr;
  // A star is lit when it has at least one child and all its children are switched on. activeSelf
  // ignores the parents, so the count holds while the window is closed. Null entries are skipped.
  int lit = 0;
  for (const engine::Button* star : w.starButton) {
    bool on = star && star->gameObject()->childCount() > 0;
    if (star)
      for (const engine::GameObject* child : star->gameObject()->Children()) on = on && child->activeSelf();
    lit += on ? 1 : 0;
  }
  rating["shown"] = panel != nullptr;
  rating["panel"] = panel ? json(panel) : json(nullptr);
  rating["starsLit"] = lit;
  rating["ratedApp"] = w.ratedApp;
  rating["acceptInteractable"] = w.acceptButton && w.acceptButton->interactable;
  // The window's own field is only the fallback for when the store has no value.
  rating["remindRating"] = kv.GetInt("remindRating", w.remindRating);
  state["rating"] = rating;
}

void DescribeTutorial(json& state) {
  const Tutorial* t = Tutorial::instance;
  if (!t) return;
  json page = nullptr;
  // The loop does not stop at a match, so the highest visible page wins: with pages 0 and 2
  // visible, the result is 2. No visible page leaves null.
  for (std::size_t i = 0; i < t->tutorials.size(); ++i)
    if (Shown(t->tutorials[i])) page = i;
  state["tutorial"] = {{"shown", Shown(t->tutorialPanel)},
                       {"page", page},
                       {"pages", t->tutorials.size()},
                       {"next", t->i},
                       {"userId", t->idTxt ? json(t->idTxt->text) : json(nullptr)}};
}

}  // namespace

void DescribeRatingAndTutorial(GameSession& session, json& state) {
  DescribeRating(session, state);
  DescribeTutorial(state);
}

}  // namespace scene
