#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

// The flying balloon. The game controller's balloon clock shows it and plays its flight
// ("BalloonAnimation"); while that plays the balloon crosses the board from `flightFrom` to
// `flightTo`, swaying, and hides at the end. A touch asks for its rewarded video (reward 8),
// leaves a poof and hides it.
class Balloon : public engine::BehaviourOf<Balloon> {
 public:
  // The burst left where the balloon was touched.
  engine::GameObject* poofEffect = nullptr;
  // The flight: local start and end, its length in game seconds, and the sway's height.
  engine::Vec2 flightFrom{640, 260}, flightTo{-640, 260};
  float flightSeconds = 12;
  float swayHeight = 60;

  // Hides the balloon (also at the end of its flight).
  void DeActivateBalloon();

  void Update() override;
  void OnTouchDown(const engine::Touch& touch) override;
  void VisitFields(engine::FieldVisitor& v) override;
  void Methods(engine::MethodTable& t) override;
};
