#pragma once

#include <string>

#include "platform/engine/component.h"

// Plays the game's sound effects; every sound gets its own short-lived source.
class SoundManager : public engine::BehaviourOf<SoundManager> {
 public:
  ~SoundManager() override;
  // Set when the object starts (not at creation).
  static SoundManager* instance;

  std::string sound1, sound2, sound3, sound4, sound5, sound6, sound7, sound8, sound9, lottery, win;

  // Plays `clip` once on a new source that is removed 3 seconds later.
  void playSound(const std::string& clip);
  // Plays one of the live sound manager's clips, when there is one.
  static void Play(const std::string SoundManager::*clip);
  // Plays `clip` looping on the object's own source, replacing what it played.
  void playLoop(const std::string& clip);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;
};
