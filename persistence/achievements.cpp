#include "persistence/achievements.h"

Achievements* Achievements::instance = nullptr;

Achievements::~Achievements() {
  if (instance == this) instance = nullptr;
}

void Achievements::OnDestroy() {
  if (instance == this) instance = nullptr;
}
