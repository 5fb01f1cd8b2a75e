#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/widgets.h"

// The gift spawner: drops a free cat on the first free bed every 10 seconds (every 5 while
// the balloon mode runs), shows the countdown to the next drop and a picture of what comes,
// and lets a tap on the countdown shorten it. During a cat shower it drops cats of the level
// the tuning's `boostPetLevels` gives for the highest level reached. The beds are the game
// controller's board; it hears the cat shower starting and the balloon mode ending.
class Spawner : public engine::BehaviourOf<Spawner> {
 public:
  ~Spawner() override;
  static Spawner* instance;

  // Preview of the next drop.
  engine::Image* objectToSpawnImage = nullptr;
  // What can be dropped: position p holds the cat template of level p + 1.
  std::vector<engine::GameObject*> objectsToSpawn;
  // The countdown to the next drop.
  engine::Text* timerText = nullptr;
  // Seconds left until the next drop.
  std::int32_t timeToSpawn = 10;
  // The countdown length of this cycle: 10, or 5 in the balloon mode.
  std::int32_t tempTime = 10;
  // Position in `objectsToSpawn` of the next drop.
  std::int32_t index = 0;
  // Game time at which the next countdown step is due.
  double nextActionTime = 0;
  // Seconds between countdown steps (at least 1).
  float period = 1;
  // Gifts dropped this run (the driver reports it).
  std::int32_t giftsDropped = 0;

  // A tap on the countdown: a second less, or a drop at once when it is at 0.
  void ReduceSpawnTime();
  // The cat shower: the next drops are cats of the shower level.
  void BalloonActivated();
  // The balloon mode is over: the next drops are level 1 again.
  void BalloonDeActivated();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void Methods(engine::MethodTable& t) override;

 private:
  // Starts a new cycle: its length, its gift and the preview.
  void ObjectToSpawn();
  // Places the gift on the first free bed and starts a new cycle; nothing when every bed is
  // taken.
  void Drop();
  void ShowTime();
  // Shows the gift at `position` as the preview; false when there is none.
  bool ShowPreview(std::size_t position);
};
