#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/widgets.h"

// The spin wheel: each spin costs a rewarded video (reward 7). The prize is drawn when the
// video is granted, by the prize table's weights for the pieces already held: iPhone or
// AirPods pieces toward two bars, or points (currency). Then the segments light one after
// another for two laps and stop on the prize in the third; a second later the result panel
// shows it. The prize bookkeeping (UpdateSliderValue) also pays the balloon's prize draw.
class SpinReward : public engine::BehaviourOf<SpinReward> {
 public:
  ~SpinReward() override;
  static SpinReward* Instance;

  // The segments 0 to 7, in lighting order; child 0 of each holds the prize picture.
  std::vector<engine::Image*> rewardImages;
  // Check-in marks repainted with the first segment's picture ("DailyUnlocked" of them).
  std::vector<engine::Image*> checkinImages;
  engine::Button* spinButton = nullptr;
  // The result panel: child 0 the prize picture, child 1 the prize text.
  engine::GameObject* panel = nullptr;
  // What the result panel says of `amount` pieces of `kind` ("Phone", "Earbud") won.
  static std::string PiecesWonText(const std::string& kind, float amount);
  // The segment the animation lights now (0 once it stopped).
  std::int32_t rewardTracker = 0;
  // The segment of the last prize drawn.
  std::int32_t rand = 0;
  // Figures "count/maximum" and the bars of the pieces collected.
  engine::Text *iphonePiecesTxt = nullptr, *airPodPiecesTxt = nullptr;
  engine::Slider *iphoneSlider = nullptr, *airPodsSlider = nullptr;
  // Seconds between two steps of the lighting animation.
  float delay = 0.1f;

  // Redraws the bars and figures (each time the page is shown).
  void RefreshPage();
  // The spin button: asks for the video half a second later.
  void Spin();
  // The video was granted: draws and grants the prize, then turns the wheel.
  void StartSpin();
  // Grants `amount` pieces of "iphone" or "airpod", or the points of the highest level for
  // "cash", and writes the result panel's text.
  void UpdateSliderValue(const std::string& gift, float amount);
  // Shows the result (a second after the wheel stops) and frees the spin button.
  void ShowPanel();
  // The result panel's button: hides it.
  void ClosePanel();

  // The segment lit now, or -1.
  std::int32_t litSegment() const { return lit_; }
  // The wheel is turning or its result is about to show.
  bool spinning() const { return spinning_; }

  void Awake() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void Methods(engine::MethodTable& t) override;

 private:
  void ShowAd();
  // Draws the prize and grants it; false when the draw or its payment ended early.
  bool RandomReward();
  // The bookkeeping itself; false when points are due but cannot be paid.
  bool Grant(const std::string& gift, float amount);
  // One step of the lighting animation.
  void LightStep();
  // Draws the previous segment white and `segment` yellow.
  void Light(std::int32_t segment);
  void PaintAll(engine::Color color);
  void ShowCounts();
  // A spin that will show no result: the button can be pressed again.
  void ReleaseSpin(const char* why);
  void SetPanelText(const std::string& text);

  std::int32_t lap_ = 0;
  std::int32_t lit_ = -1;
  bool spinning_ = false;
  // A spin's video was asked for and neither granted nor refused yet.
  bool awaitingVideo_ = false;
  // Inside the request itself (its refusal is announced at once).
  bool requesting_ = false;
};
