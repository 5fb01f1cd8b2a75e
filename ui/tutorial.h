#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/widgets.h"

// The first-run tutorial and the player's user number. At the first start it shows its
// panel (the scene shows the first page with it) and hides the calendar and the offline
// reward; the pages' buttons lead on, and passing the last page ends the tutorial for good.
// The user number is drawn once, eight digits, and shown at every start.
class Tutorial : public engine::BehaviourOf<Tutorial> {
 public:
  ~Tutorial() override;
  static Tutorial* instance;

  engine::GameObject* tutorialPanel = nullptr;
  // The pages in order.
  std::vector<engine::GameObject*> tutorials;
  // The page the next press shows.
  std::int32_t i = 1;
  // The daily-rewards calendar's panel and the offline-reward pop-up, kept out of the way.
  engine::GameObject* daily = nullptr;
  engine::GameObject* idle = nullptr;
  // Shows the user number.
  engine::Text* idTxt = nullptr;

  // Shows the next page; after the last one the tutorial ends and the calendar shows.
  void NextTutorial();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void Methods(engine::MethodTable& t) override;

  // Stored keys.
  static constexpr const char* kWatchedKey = "Tutorial Watched";
  static constexpr const char* kUserIdKey = "UserID";
};
