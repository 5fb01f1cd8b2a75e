#include "ui/tutorial.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/services.h"
#include "platform/store/key_value_store.h"

Tutorial* Tutorial::instance = nullptr;

Tutorial::~Tutorial() {
  if (instance == this) instance = nullptr;
}

void Tutorial::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Tutorial::Awake() { instance = this; }

void Tutorial::Start() {
  store::KeyValueStore& kv = *services().store;
  if (kv.GetInt(kWatchedKey, 0) == 0) {
    if (tutorialPanel) tutorialPanel->SetActive(true);
    if (daily) daily->SetActive(false);
    if (idle) idle->SetActive(false);
  }
  // Drawn once: a player who left inside the tutorial keeps the number shown the first time.
  if (kv.GetInt(kUserIdKey, 0) == 0) kv.SetInt(kUserIdKey, services().random.Range(10000000, 99999999));
  if (idTxt) idTxt->text = std::to_string(kv.GetInt(kUserIdKey, 0));
}

void Tutorial::NextTutorial() {
  for (engine::GameObject* page : tutorials)
    if (page) page->SetActive(false);
  const auto pages = static_cast<std::int32_t>(tutorials.size());
  if (i < pages && tutorials[i]) tutorials[i]->SetActive(true);
  if (i == pages) {
    services().store->SetInt(kWatchedKey, 1);
    if (daily) daily->SetActive(true);
    if (tutorialPanel) tutorialPanel->SetActive(false);
  }
  // Past the end the presses only hide the pages; the count stops before it could overflow.
  if (i <= pages) ++i;
}

void Tutorial::VisitFields(engine::FieldVisitor& v) {
  v.Field("tutorialPanel", tutorialPanel);
  v.Field("tutorials", tutorials);
  v.Field("i", i);
  v.Field("daily", daily);
  v.Field("idle", idle);
  engine::RefField(v, "idTxt", idTxt);
}

void Tutorial::Methods(engine::MethodTable& t) {
  t.Add("NextTutorial", [this] { NextTutorial(); });
}
