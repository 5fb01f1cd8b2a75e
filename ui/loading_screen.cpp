#include "ui/loading_screen.h"

#include <spdlog/spdlog.h>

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
  if (instance == this) instance = nullptr;
}

void LoadinScreen::Start() {
  if (loadingTxt) loadingTxt->text = "Connecting...";
  if (slider) {
    slider->minValue = 0;
    slider->SetValue(0);
    slider->maxValue = kSteps;
  }
}

void LoadinScreen::LoadGame() {
  spdlog::info("Loading");
  if (loadingTxt) loadingTxt->text = "Connecting...";
  if (!slider) return;
  slider->SetValue(slider->value() + 1);  // the slider keeps it at most 5
  if (slider->value() < kSteps) return;
  if (!error && Adjust::Instance && Adjust::Instance->isInitialized) {
    if (game) game->SetActive(true);
    gameObject()->SetActive(false);
    return;
  }
  if (loadingTxt) loadingTxt->text = "Please check connection";
  if (button) button->SetActive(true);
}

void LoadinScreen::RetryLoading() {
  if (button) button->SetActive(false);
  LoadGame();
}

void LoadinScreen::Loaded() {
  if (game) game->SetActive(true);
  gameObject()->SetActive(false);
}

void LoadinScreen::VisitFields(engine::FieldVisitor& v) {
  engine::RefField(v, "slider", slider);
  engine::RefField(v, "loadingTxt", loadingTxt);
  v.Field("button", button);
  v.Field("game", game);
}

void LoadinScreen::Methods(engine::MethodTable& t) {
  t.Add("RetryLoading", [this] { RetryLoading(); });
  t.Add("Loaded", [this] { Loaded(); });
}

void LoadingCatAnimation::Toggle() {
  const bool open = eyesOpen && eyesOpen->activeSelf();
  if (eyesOpen) eyesOpen->SetActive(!open);
  if (eyesClosed) eyesClosed->SetActive(open);
  Invoke(services().random.Range(0.0f, 1.0f), [this] { Toggle(); });
}
