#pragma once

#include "platform/engine/component.h"

class RateGame;

// Counts the game starts and hands the count to the rating window.
class GameManager : public engine::BehaviourOf<GameManager> {
 public:
  RateGame* rateGame = nullptr;

  // One more game start: "gameOpenCounter" grows by one and the rating window decides.
  void Init();

  void Start() override { Init(); }
  void VisitFields(engine::FieldVisitor& v) override;
};
