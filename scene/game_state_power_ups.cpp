// The driver's view of the timed power-ups, the balloon and the gift spawner.
#include "board/spawner.h"
#include "core/game_handler.h"
#include "scene/game_state_parts.h"
#include "ui/navigation.h"

namespace scene {

using nlohmann::json;

namespace {

// A power-up's countdown: seconds left, the label as shown and whether its display shows.
json Countdown(std::int32_t timer, const engine::Text* label, const engine::GameObject* display,
               bool enabled) {
  // The label and the display are separate arguments because the object whose visibility counts is
  // not the same for each power-up: the label's parent for double money, the label's own object
  // for the balloon mode.
  return {{"timer", timer},
          {"text", label ? json(label->text) : json(nullptr)},
          {"shown", display && display->activeInHierarchy()},
          {"enabled", enabled}};
}

}  // namespace

// The session goes unnamed because everything here comes from the controllers' instances. The
// GameHandler check is repeated so the function does not depend on its caller's.
void DescribePowerUps(GameSession&, json& state) {
  GameHandler* game = GameHandler::instance;
  if (!game) return;
  const engine::Text* doubled = game->doubleMoneyTimerText;
  state["doubleMoney"] =
      Countdown(game->doubleMoneyTimer, doubled, doubled ? doubled->gameObject()->parent() : nullptr,
                game->doubleMoneyEnabled);
  const engine::Text* faster = game->balloonTimerText;
  state["balloonMode"] =
      Countdown(game->balloonTimer, faster, faster ? faster->gameObject() : nullptr, game->balloonEnabled);
  state["balloonEnabled"] = game->balloonEnabled;

  const engine::GameObject* balloon = game->balloon;
  // Stays null unless the balloon is active, so a leftover position of a hidden balloon is never
  // reported. Only x and y are given; z is dropped.
  json shownAt = nullptr;
  if (balloon && balloon->activeInHierarchy()) {
    const engine::Vec3 at = balloon->WorldPosition();
    shownAt = {at.x, at.y};
  }
  Navigation* nav = Navigation::instance;
  // "lastSurprise" is null until at least one surprise was applied, since before that rand is not
  // the outcome of one.
  state["balloon"] = {{"secondsLeft", game->balloonSpawnInterval},
                      {"interval", game->balloonSpawnIntervalHolder},
                      {"shown", balloon && balloon->activeInHierarchy()},
                      {"position", shownAt},
                      {"surprises", game->surprisesApplied},
                      {"lastSurprise", nav && game->surprisesApplied > 0 ? json(nav->rand) : json(nullptr)},
                      {"prize", game->reward}};

  if (Spawner* gifts = Spawner::instance) {
    // The gift counts as shown when the timer label's object is active; without a label it is
    // reported as hidden.
    const engine::GameObject* box = gifts->timerText ? gifts->timerText->gameObject() : nullptr;
    // The spawner's index is zero-based and levels start at 1, so index 0 is reported as preview
    // level 1.
    state["gift"] = {
        {"timeToSpawn", gifts->timeToSpawn},
        {"text", gifts->timerText ? json(gifts->timerText->text) : json(nullptr)},
        {"shown", box && box->activeInHierarchy()},
        {"cycle", gifts->tempTime},
        {"previewLevel", gifts->index + 1},
        {"preview", gifts->objectToSpawnImage ? json(gifts->objectToSpawnImage->sprite) : json(nullptr)},
        {"dropped", gifts->giftsDropped}};
  }
}

}  // namespace scene
