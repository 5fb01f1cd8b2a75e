#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// A small question or report over its own dimming backdrop, above the pop-ups (the quit question, the
// import question, the statistics): `popUp` is the backdrop with the card inside it, which pops in
// and out. Both play the click and, as every pop-up's open and close does, set the game's time running
// (a pop-up beneath may have paused it, which would hold the card's animation still).
void ShowModalCard(engine::Scene& scene, engine::GameObject* popUp, engine::GameObject* card);
void HideModalCard(engine::Scene& scene, engine::GameObject* popUp, engine::GameObject* card);
bool ModalCardShown(const engine::GameObject* popUp);
