#include "ui/loading_screen.h"

#include <spdlog/spdlog.h>

#include "config/google_sheets_data_load.h"
#include "core/game_events.h"
#include "platform/engine/scene.h"
#include "services/adjust.h"

LoadinScreen* LoadinScreen::instance = nullptr;

namespace {
constexpr float kSteps = 5;
}

LoadinScreen::~LoadinScreen() {
  if (instance == this) instance = nullptr;
}

void LoadinScreen::OnDestroy() {
  // Cleared only if it still points here: another screen's Awake may have taken `instance` over.
  if (instance == this) instance = nullptr;
}

void LoadinScreen::Start() {
  loadingTxt->text = services().Localized("Connecting...");
  slider->minValue = 0;
  slider->SetValue(0);
  slider->maxValue = kSteps;
}

void LoadinScreen::LoadGame() {
  spdlog::debug("Loading");
  loadingTxt->text = services().Localized("Connecting...");
  slider->SetValue(slider->value() + 1);  // the slider keeps it at most 5
  if (slider->value() < kSteps) return;
  // A sheet that failed to download counted its step with the copy on the device, so only
  // the advertising SDK keeps the game covered.
  if (Adjust::Instance && Adjust::Instance->isInitialized) {
    Reveal();
    return;
  }
  loadingTxt->text = services().Localized("Please check connection");
  button->SetActive(true);
}

void LoadinScreen::RetryLoading() {
  button->SetActive(false);
  LoadGame();
}

void LoadinScreen::Loaded() { Reveal(); }

void LoadinScreen::Reveal() {
  game->SetActive(true);
  gameObject()->SetActive(false);
  // Once, and quietly: the game plays on with the sheets it has until the server's arrive.
  if (GoogleSheetsDataLoad::instance && GoogleSheetsDataLoad::instance->TakeLastSettingsNotice())
    scene().events().Publish(core::Notice{"Playing with the last settings"});
}

void LoadinScreen::VisitFields(engine::FieldVisitor& v) {
  engine::RequiredRef(v, "slider", slider);
  engine::RequiredRef(v, "loadingTxt", loadingTxt);
  engine::RequiredField(v, "button", button);
  engine::RequiredField(v, "game", game);
}

void LoadinScreen::Methods(engine::MethodTable& t) {
  t.Add("RetryLoading", [this] { RetryLoading(); });
  t.Add("Loaded", [this] { Loaded(); });
}

void LoadingCatAnimation::Toggle() {
  const bool open = eyesOpen && eyesOpen->activeSelf();
  if (eyesOpen) eyesOpen->SetActive(!open);
  if (eyesClosed) eyesClosed->SetActive(open);
  // Each call schedules the next, so Start's single call keeps the eyes changing.
  Invoke(services().random.Range(0.0f, 1.0f), [this] { Toggle(); });
}
