/*
 * Builds the JSON the driver reports about the running game, from the engine's scene and clock,
 * the session and the automation block, which gives the paths of the objects to look at.
 * DescribeState writes defaults and general readings first and then passes the same JSON to
 * scene::DescribeGame to complete. The pending reports read the session's two in-flight lists, and
 * DescribeObject needs nothing but its object.
 */
#include "frontends/headless/state_report.h"

#include "platform/ui/widgets.h"
#include "scene/game_state.h"

namespace headless {

using nlohmann::json;

namespace {

// A path from the scene's automation block, or null when absent.
engine::GameObject* AutomationObject(scene::GameSession& session, const char* key) {
  // A missing key, a value that is no text and a path without an object all end as null, so
  // callers have one case to handle.
  const json& a = session.automation();
  auto it = a.find(key);
  if (it == a.end() || !it->is_string()) return nullptr;
  return session.scene().Find(it->get<std::string>());
}

}  // namespace

json DescribePending(scene::GameSession& session) {
  return {{"downloads", session.http().InFlight()}, {"sdk", session.ads().InFlight()}};
}

// Reads the same two sources as DescribePending; a new source has to be added to both, or the two
// disagree.
bool AnythingPending(scene::GameSession& session) {
  return !session.http().InFlight().empty() || !session.ads().InFlight().empty();
}

json DescribeState(scene::GameSession& session) {
  engine::Scene& scene = session.scene();
  json state = json::object();
  // The game's controllers fill in the rest; a scene without them reports a zero balance.
  state["balance"] = "0";
  // A scene without the label or its Text component reports null, which stays distinct from a
  // label showing an empty text.
  engine::GameObject* label = AutomationObject(session, "balanceLabel");
  const engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
  state["balanceText"] = text ? json(text->text) : json(nullptr);

  // The game's board fills them in (scene::DescribeGame).
  state["beds"] = json::array();

  // Lists the names, not the paths, of those popups in the automation block that are active
  // together with their parents. Entries that are no text or lead to no object are skipped.
  json popups = json::array();
  if (auto it = session.automation().find("popups"); it != session.automation().end() && it->is_array())
    for (const json& path : *it)
      if (path.is_string())
        if (engine::GameObject* p = scene.Find(path.get<std::string>()); p && p->activeInHierarchy())
          popups.push_back(p->name());
  state["popups"] = popups;
  state["timeScale"] = scene.clock().timeScale();
  state["uiEnabled"] = false;
  state["time"] = scene.clock().realTime();
  state["gameTime"] = scene.clock().time();
  state["frame"] = scene.clock().frameCount();
  state["quitRequested"] = session.quitRequested();
  // Must come after the defaults above, which would otherwise overwrite what the game fills in.
  scene::DescribeGame(session, state);
  return state;
}

// "interactable" is the button's own flag, while PressableButton asks IsInteractable(), so the two
// may differ. "interactable" and "sprite" are left out when no such component exists; with both an
// Image and a SpriteRenderer the latter's sprite is reported.
json DescribeObject(const engine::GameObject& object) {
  json children = json::array();
  for (engine::GameObject* c : object.Children()) children.push_back(c->name());
  json components = json::array();
  for (auto& c : object.components()) components.push_back(c->typeName());
  const engine::Vec3 p = object.WorldPosition();
  json out = {{"name", object.name()},         {"tag", object.tag()},
              {"active", object.activeSelf()}, {"activeInHierarchy", object.activeInHierarchy()},
              {"children", children},          {"components", components},
              {"position", {p.x, p.y, p.z}}};
  // What a player sees of it: whether its button can be pressed, which picture its image shows.
  if (const auto* button = object.GetComponent<engine::Button>()) out["interactable"] = button->interactable;
  if (const auto* image = object.GetComponent<engine::Image>()) out["sprite"] = image->sprite;
  if (const auto* sprite = object.GetComponent<engine::SpriteRenderer>()) out["sprite"] = sprite->sprite;
  return out;
}

}  // namespace headless
