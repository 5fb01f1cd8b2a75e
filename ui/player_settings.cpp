/*
 * Keeps the player's volume, motion, text size and number format in step between the store, the
 * engine and the settings widgets. Awake reads the stored choices, replaces unusable ones and
 * applies them before the first Refresh. After that each change updates the live state, the store
 * and the labels together. The sound's on or off goes the other way: Update watches the audio and
 * stores what it finds. VolumeSlider reaches the settings through the static instance, which is
 * set in Awake and cleared on destruction.
 */
#include "ui/player_settings.h"

#include <algorithm>
#include <cmath>

#include "core/currency.h"
#include "core/game_handler.h"
#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/services.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/widgets.h"

PlayerSettings* PlayerSettings::instance = nullptr;

namespace {
// The minimum must stay above 10 percent: Update and SetVolume take a master volume above 0.1 as
// sound on, so a volume of 10 would read as switched off.
constexpr std::int32_t kMinVolume = 20, kMaxVolume = 100;

// Writes only a text that differs, because Update refreshes the labels every frame.
void Show(engine::Text* label, const std::string& text) {
  if (label && label->text != text) label->text = text;
}
}  // namespace

PlayerSettings::~PlayerSettings() {
  // Only the current instance clears the pointer, so an old object destroyed late doesn't wipe out
  // its successor.
  if (instance == this) instance = nullptr;
}

void PlayerSettings::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PlayerSettings::Awake() {
  instance = this;
  store::KeyValueStore& kv = *services().store;
  // A stored volume out of range is pulled to the nearest limit, so 5 becomes 20. The store keeps
  // the old number until the volume next changes.
  volume_ = std::clamp(kv.GetInt(kVolume, kMaxVolume), kMinVolume, kMaxVolume);
  soundOn_ = kv.GetInt(kSoundOn, 1) != 0;
  const std::int32_t size = kv.GetInt(kTextSize, 100);
  // Only a size from kTextSizes is accepted; a stored 110 falls back to 100.
  textSize_ =
      std::find(std::begin(kTextSizes), std::end(kTextSizes), size) != std::end(kTextSizes) ? size : 100;
  scientific_ = kv.GetInt(kNumberFormat, 0) == 1;
  // Unset, reduced motion follows the desktop's wish.
  services().reducedMotion = kv.GetInt(kReducedMotion, services().systemReducedMotion ? 1 : 0) == 1;
  scene().tweens().instantMoves = services().reducedMotion;
  services().textScale = static_cast<float>(textSize_) / 100.f;
  core::SetAmountStyle(scientific_ ? core::AmountStyle::Scientific : core::AmountStyle::Letters);
  if (engine::Audio* audio = services().audio) {
    // The on volume is set even when the sound is off, and before the next line, which reads it
    // back as the master volume.
    audio->SetOnVolume(static_cast<float>(volume_) / 100.f);
    audio->SetMasterVolume(soundOn_ ? audio->onVolume() : 0.f);
  }
  if (volumeSlider) {
    // The limits go in before the value, so the value is placed on the 20 to 100 scale.
    volumeSlider->minValue = kMinVolume;
    volumeSlider->maxValue = kMaxVolume;
    volumeSlider->wholeNumbers = true;
    volumeSlider->SetValue(static_cast<float>(volume_));
  }
  FoldLocation();
  Refresh();
}

// Must run once per panel, as it does from Awake: each further call would shrink the panel and
// shift its rows again.
void PlayerSettings::FoldLocation() {
  if (!settingsPanel || !location || locationHeight <= 0 || !services().geolocationUrl.empty()) return;
  location->SetActive(false);
  // Both edges come in by half the row; every row moves down by as much, so the bottom one ends
  // where the row was and the top keeps its margin.
  settingsPanel->size.y -= locationHeight;
  // With a row of 80 units the panel loses 80 in height and each child moves down 40.
  for (std::size_t i = 0; i < settingsPanel->childCount(); ++i)
    settingsPanel->GetChild(i)->localPosition.y -= locationHeight / 2;
}

bool PlayerSettings::reducedMotion() const { return services().reducedMotion; }

void PlayerSettings::Update() {
  // The sound button and M switch the sound: its state is kept as they leave it.
  if (const engine::Audio* audio = services().audio) {
    const bool on = audio->masterVolume() > 0.1f;
    if (on != soundOn_) {
      soundOn_ = on;
      services().store->SetInt(kSoundOn, on ? 1 : 0);
    }
  }
  Refresh();
}

// Takes any number and clamps it; both the slider's touches and other callers can use it.
void PlayerSettings::SetVolume(std::int32_t percent) {
  percent = std::clamp(percent, kMinVolume, kMaxVolume);
  // The slider is corrected before the early return, so it matches even when the volume itself is
  // unchanged.
  if (volumeSlider && volumeSlider->value() != static_cast<float>(percent))
    volumeSlider->SetValue(static_cast<float>(percent));
  if (percent == volume_) return;
  volume_ = percent;
  services().store->SetInt(kVolume, volume_);
  if (engine::Audio* audio = services().audio) {
    audio->SetOnVolume(static_cast<float>(volume_) / 100.f);
    // Sound that is off stays off; the new level waits as the on volume until it is switched on.
    if (audio->masterVolume() > 0.1f) audio->SetMasterVolume(audio->onVolume());
  }
  Refresh();
}

void PlayerSettings::ToggleReducedMotion() {
  // This setting has no member of its own: services() holds it, and the tweens get a copy that
  // must change with it.
  services().reducedMotion = !services().reducedMotion;
  scene().tweens().instantMoves = services().reducedMotion;
  services().store->SetInt(kReducedMotion, services().reducedMotion ? 1 : 0);
  Refresh();
}

void PlayerSettings::NextTextSize() {
  const auto* at = std::find(std::begin(kTextSizes), std::end(kTextSizes), textSize_);
  // The last size wraps round to the first, as does a size that isn't in the list.
  textSize_ = (at == std::end(kTextSizes) || at + 1 == std::end(kTextSizes)) ? kTextSizes[0] : *(at + 1);
  services().textScale = static_cast<float>(textSize_) / 100.f;
  services().store->SetInt(kTextSize, textSize_);
  Refresh();
}

void PlayerSettings::ToggleNumberFormat() {
  scientific_ = !scientific_;
  // The style must change before UpdateCurrency below, or the balance would be written in the old
  // form.
  core::SetAmountStyle(scientific_ ? core::AmountStyle::Scientific : core::AmountStyle::Letters);
  services().store->SetInt(kNumberFormat, scientific_ ? 1 : 0);
  // The balance shows the new form at once, also while a pop-up holds the game still.
  if (GameHandler::instance) GameHandler::instance->UpdateCurrency(0);
  Refresh();
}

void PlayerSettings::Refresh() {
  Show(volumeText, std::to_string(volume_) + " %");
  Show(motionText, services().Localized(services().reducedMotion ? "On" : "Off"));
  Show(textSizeText, std::to_string(textSize_) + " %");
  // Fixed samples of the two styles, not the player's balance.
  Show(numberFormatText, scientific_ ? "1.23e6" : "1.23M");
}

void PlayerSettings::VisitFields(engine::FieldVisitor& v) {
  engine::RefField(v, "volumeSlider", volumeSlider);
  engine::RefField(v, "volumeText", volumeText);
  engine::RefField(v, "motionText", motionText);
  engine::RefField(v, "textSizeText", textSizeText);
  engine::RefField(v, "numberFormatText", numberFormatText);
  v.Field("settingsPanel", settingsPanel);
  v.Field("location", location);
  v.Field("locationHeight", locationHeight);
}

void PlayerSettings::Methods(engine::MethodTable& t) {
  t.Add("ToggleReducedMotion", [this] { ToggleReducedMotion(); });
  t.Add("NextTextSize", [this] { NextTextSize(); });
  t.Add("ToggleNumberFormat", [this] { ToggleNumberFormat(); });
}

void VolumeSlider::At(const engine::Touch& touch) {
  if (!PlayerSettings::instance) return;
  const engine::Rect box = gameObject()->WorldRect();
  // A box without width would make the division below meaningless.
  if (box.size.x <= 0) return;
  // The touch becomes a share of the box's width, held to 0 to 1 when the finger slides past an
  // end. With the centre at 0 and a width of 200, x = 50 gives 0.75, and 20 + 0.75 * 80 sets 80
  // percent.
  const float t =
      std::clamp((touch.worldPosition.x - (box.center.x - box.size.x / 2)) / box.size.x, 0.f, 1.f);
  PlayerSettings::instance->SetVolume(
      static_cast<std::int32_t>(std::lround(kMinVolume + t * (kMaxVolume - kMinVolume))));
}
