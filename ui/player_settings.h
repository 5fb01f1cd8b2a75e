#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/component.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

// The settings every player may want: the sound's volume (besides on and off, which stays the sound
// button's and the M key's), reduced motion, the text size, the number format. Each is stored when
// changed and applied again at the next start; the sound's on or off is stored too.
class PlayerSettings : public engine::BehaviourOf<PlayerSettings> {
 public:
  ~PlayerSettings() override;
  static PlayerSettings* instance;

  static constexpr std::string_view kVolume = "SettingVolume", kSoundOn = "SettingSoundOn",
                                    kReducedMotion = "SettingReducedMotion", kTextSize = "SettingTextSize",
                                    kNumberFormat = "SettingNumberFormat";
  // The text sizes offered, in percent.
  static constexpr std::int32_t kTextSizes[] = {100, 125, 150};

  // The volume slider (20 to 100 percent; VolumeSlider on it takes touches).
  engine::Slider* volumeSlider = nullptr;
  engine::Text* volumeText = nullptr;
  // The states shown on the switches' buttons.
  engine::Text *motionText = nullptr, *textSizeText = nullptr, *numberFormatText = nullptr;

  // The settings pop-up and its country row: without a geolocation address the row never shows, and
  // the pop-up closes up over its place (`locationHeight` units) instead of keeping it empty.
  engine::GameObject* settingsPanel = nullptr;
  engine::GameObject* location = nullptr;
  float locationHeight = 0;

  void SetVolume(std::int32_t percent);
  void ToggleReducedMotion();
  // 100 -> 125 -> 150 -> 100 %.
  void NextTextSize();
  void ToggleNumberFormat();

  std::int32_t volume() const { return volume_; }
  bool reducedMotion() const;
  std::int32_t textSize() const { return textSize_; }
  bool scientific() const { return scientific_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void Methods(engine::MethodTable& t) override;

 private:
  void Refresh();
  void FoldLocation();
  std::int32_t volume_ = 100, textSize_ = 100;
  bool scientific_ = false;
  // The sound's on or off as last stored.
  bool soundOn_ = true;
};

// On the volume slider, which has a collider: a touch or a drag along it sets the volume where the
// finger is.
class VolumeSlider : public engine::BehaviourOf<VolumeSlider> {
 public:
  void OnTouchDown(const engine::Touch& touch) override { At(touch); }
  void OnTouchDrag(const engine::Touch& touch) override { At(touch); }

 private:
  void At(const engine::Touch& touch);
};
