#include "rewards/spin_reward.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <spdlog/spdlog.h>

#include "config/google_sheets_data_load.h"
#include "core/cash_text.h"
#include "core/game_events.h"
#include "core/game_handler.h"
#include "core/points_reward.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"
#include "rewards/spin_draw.h"

SpinReward* SpinReward::Instance = nullptr;

namespace {

constexpr std::int32_t kSegments = 8;
// The wheel stops during the lap with index kLaps - 1, so two full laps come before the one that
// ends on the prize.
constexpr std::int32_t kLaps = 3;
// The video of a spin.
constexpr std::int32_t kSpinReward = 7;
constexpr double kAdDelay = 0.5, kPanelDelay = 1;
// The delayed calls of a spin: the video request, the lighting steps and the panel.
constexpr const char* kSpinCalls = "spin";
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kYellow{1, 0.92f, 0.016f, 1};

// The image of child 0 of an object (a segment's prize picture, the panel's picture).
engine::Image* PictureOf(engine::GameObject* o) {
  // A missing object, child or image gives null, so callers test only the final result.
  engine::GameObject* child = o ? o->GetChild(0) : nullptr;
  return child ? child->GetComponent<engine::Image>() : nullptr;
}

// Adds to a stored piece count: the amount rounded to the nearest whole number, halves to the
// even one; the count stays within its 32 bits.
void AddPieces(store::KeyValueStore& kv, const char* key, float amount) {
  const double pieces = std::nearbyint(static_cast<double>(amount));
  // An infinite or NaN amount adds nothing. The sum is made in double, which holds every 32-bit
  // count exactly, and is clamped before the cast because converting an out-of-range double to an
  // integer is undefined.
  const double sum = static_cast<double>(kv.GetInt(key, 0)) + (std::isfinite(pieces) ? pieces : 0);
  kv.SetInt(key, static_cast<std::int32_t>(
                     std::clamp(sum, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX))));
}

}  // namespace

// Clears the pointer only while it still names this object, so a wheel that woke later keeps its
// registration.
SpinReward::~SpinReward() {
  if (Instance == this) Instance = nullptr;
}

void SpinReward::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SpinReward::Awake() {
  Instance = this;
  // The balloon's prize draw is paid through the same bookkeeping.
  Subscribe<core::PiecesWon>([this](const core::PiecesWon& won) { UpdateSliderValue(won.gift, won.amount); });
  // A spin whose video never comes must not leave the button dead: the request refused for
  // want of a video, or the video closed before it earned its reward.
  Subscribe<core::Notice>([this](const core::Notice& notice) {
    // The notice carries only a text, so requesting_ ties it to this wheel's own request: the same
    // text published at another time is ignored.
    if (requesting_ && notice.text == "No Ads Available") ReleaseSpin("no video is available");
  });
  Subscribe<core::RewardedVideoClosed>([this](const core::RewardedVideoClosed&) {
    // StartSpin clears awaitingVideo_, so a close that follows the reward does not free the button
    // while the wheel turns.
    if (awaitingVideo_) ReleaseSpin("the video was closed before its end");
  });
}

void SpinReward::RefreshPage() {
  UpdateSliderValue("", 1);
  ShowCounts();
  const std::int32_t marks = services().store->GetInt("DailyUnlocked", 0);
  engine::Image* first = rewardImages.empty() ? nullptr : PictureOf(rewardImages[0]->gameObject());
  // Stops at the smaller of the stored number and the list's size: 3 marks with 7 images repaint
  // the first three, 9 marks repaint all seven.
  for (std::int32_t i = 0; i < marks && static_cast<std::size_t>(i) < checkinImages.size(); ++i)
    if (checkinImages[static_cast<std::size_t>(i)] && first)
      checkinImages[static_cast<std::size_t>(i)]->sprite = first->sprite;
}

void SpinReward::ShowCounts() {
  store::KeyValueStore& kv = *services().store;
  const std::int32_t iphones = kv.GetInt("iPhone", 0), airpods = kv.GetInt("AirPod", 0);
  if (iphoneSlider) iphoneSlider->SetValue(static_cast<float>(iphones));
  if (airPodsSlider) airPodsSlider->SetValue(static_cast<float>(airpods));
  auto figure = [](std::int32_t count, const engine::Slider* bar) {
    return std::to_string(count) + "/" + core::FloatText(bar ? bar->maxValue : 0);
  };
  if (iphonePiecesTxt) iphonePiecesTxt->text = figure(iphones, iphoneSlider);
  if (airPodPiecesTxt) airPodPiecesTxt->text = figure(airpods, airPodsSlider);
  // The collectible's name on its bar says when the bar is full.
  auto name = [this](std::int32_t count, const engine::Slider* bar, const char* pieces,
                     const char* complete) {
    engine::GameObject* holder = bar && bar->gameObject() ? bar->gameObject()->parent() : nullptr;
    engine::GameObject* label = holder ? holder->Find("Name") : nullptr;
    auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    const bool full = bar->maxValue > 0 && static_cast<float>(count) >= bar->maxValue;
    text->text = services().Localized(full ? complete : pieces);
  };
  name(iphones, iphoneSlider, "Phone pieces", "Phone pieces: complete!");
  name(airpods, airPodsSlider, "Earbud pieces", "Earbud pieces: complete!");
}

void SpinReward::Spin() {
  // Disabled at once, before the delay, so that a second press cannot queue another video request.
  if (spinButton) spinButton->interactable = false;
  PaintAll(kWhite);
  rewardTracker = 0;
  events().Publish(core::SpinPressed{});
  Invoke(
      kAdDelay, [this] { ShowAd(); }, engine::TimeBase::Game, kSpinCalls);
}

void SpinReward::ShowAd() {
  if (!GameHandler::instance) {
    ReleaseSpin("there is no game controller to ask for the video");
    return;
  }
  // Both flags are set before the request because StartSpin or the refusal may run inside it. Set
  // afterwards, awaitingVideo_ would stay true past the reward and a later close would count as
  // this spin's.
  awaitingVideo_ = true;
  // Below the video threshold the reward, and so StartSpin, comes within this call; with no
  // video the refusal does too.
  requesting_ = true;
  GameHandler::instance->PlayRewardedAd(kSpinReward);
  requesting_ = false;
}

void SpinReward::StartSpin() {
  awaitingVideo_ = false;
  // Also when the reward comes after a close that freed the button.
  if (spinButton) spinButton->interactable = false;
  // False means that no prize was granted, so the lights never start; a draw that finds no row
  // returns true and still turns the wheel.
  if (!RandomReward()) {
    ReleaseSpin("the draw ended early");
    return;
  }
  events().Publish(core::WheelTurning{});
  // A new spin restarts the lights (and drops a panel still to come).
  CancelInvoke(kSpinCalls);
  lap_ = 0;
  rewardTracker = 0;
  spinning_ = true;
  // A repeating call keeps its rhythm from the start: the n-th step comes n x delay after it.
  const double step = std::max(static_cast<double>(delay), 0.0);
  InvokeRepeating(
      step, step, [this] { LightStep(); }, engine::TimeBase::Game, kSpinCalls);
}

bool SpinReward::RandomReward() {
  GoogleSheetsDataLoad* tuning = GoogleSheetsDataLoad::instance;
  if (!tuning) {
    spdlog::warn("spin: no prize table; nothing granted");
    return false;
  }
  engine::Random& random = services().random;
  // A toss between the two kinds: above 0.5 draws for iPhone pieces, otherwise for AirPods.
  const bool iphone = random.Range(0.0f, 1.0f) > 0.5f;
  // The count before this spin's prize picks the row: with thresholds 5 and 20, a player holding 7
  // passes the first row and draws from the second.
  const std::int32_t held = services().store->GetInt(iphone ? "iPhone" : "AirPod", 0);
  const rewards::SpinDraw draw =
      rewards::DrawSpin(*tuning, iphone ? rewards::SpinKind::Iphone : rewards::SpinKind::Airpod, held,
                        [&random](std::int64_t total) -> std::int64_t {
                          // Range takes 32-bit bounds, so a larger total is reduced from a full
                          // 64-bit value instead. DrawSpin asks only for totals above 0, which
                          // keeps the modulo from dividing by zero.
                          if (total <= std::numeric_limits<std::int32_t>::max())
                            return random.Range(0, static_cast<std::int32_t>(total));
                          return static_cast<std::int64_t>(random.Next() % static_cast<std::uint64_t>(total));
                        });
  switch (draw.end) {
    case rewards::SpinDrawEnd::NoRow:
      // Every threshold is reached: nothing is won and the wheel stops where it did last.
      spdlog::info("spin: {} pieces held reach every row; no prize", held);
      return true;
    case rewards::SpinDrawEnd::Malformed:
      spdlog::warn(
          "spin: row {} of the prize table is not whole numbers or has nothing to win; nothing granted",
          draw.prize.row);
      return false;
    case rewards::SpinDrawEnd::Prize:
      break;
  }
  spdlog::info("spin row {} points {}", draw.prize.row, draw.prize.points);
  // The segment is stored only after the grant succeeds, so points that cannot be paid leave rand
  // at the previous prize.
  if (!Grant(draw.prize.gift, draw.prize.amount)) return false;
  rand = draw.prize.segment;
  return true;
}

void SpinReward::UpdateSliderValue(const std::string& gift, float amount) { Grant(gift, amount); }

bool SpinReward::Grant(const std::string& gift, float amount) {
  spdlog::debug("{}{}", gift, core::FloatText(amount));
  store::KeyValueStore& kv = *services().store;
  if (gift == "iphone") {
    AddPieces(kv, "iPhone", amount);
    SetPanelText(PiecesWonText("Phone", amount));
  } else if (gift == "airpod") {
    AddPieces(kv, "AirPod", amount);
    SetPanelText(PiecesWonText("Earbud", amount));
  } else if (gift == "cash") {
    static const std::vector<std::string> kNone;
    GoogleSheetsDataLoad* tuning = GoogleSheetsDataLoad::instance;
    const std::vector<std::string>& list = tuning ? tuning->randomPointsRewarded : kNone;
    const std::int32_t level = kv.GetInt("HighestLevel", 1);
    if (level >= 0 && static_cast<std::size_t>(level) < list.size())
      SetPanelText("Points Rewarded: " + list[static_cast<std::size_t>(level)]);
    std::string why;
    const auto points = core::PointsForLevel(list, level, why);
    if (!points) {
      spdlog::warn("spin: {}; nothing paid", why);
      return false;
    }
    if (GameHandler::instance) GameHandler::instance->UpdateCurrency(*points);
  }
  return true;
}

void SpinReward::LightStep() {
  Light(rewardTracker);
  // The prize counts only in the last lap: with rand 2, two laps take 16 steps and the wheel stops
  // on the 19th, 1.9 seconds after the start at a delay of 0.1. The second test ends the run after
  // three laps if rand matches no segment.
  if ((lap_ == kLaps - 1 && rewardTracker == rand) || lap_ >= kLaps) {
    Light(rewardTracker);
    // The cancel has to come before the panel is scheduled, because both use the same tag and the
    // reverse order would drop the panel.
    CancelInvoke(kSpinCalls);
    Invoke(
        kPanelDelay, [this] { ShowPanel(); }, engine::TimeBase::Game, kSpinCalls);
    rewardTracker = 0;
    return;
  }
  if (++rewardTracker == kSegments) {
    rewardTracker = 0;
    ++lap_;
  }
}

void SpinReward::Light(std::int32_t segment) {
  // Segment 0 follows segment 7, so the wrap turns off the last light of the lap before.
  const std::int32_t previous = segment == 0 ? kSegments - 1 : segment - 1;
  auto paint = [this](std::int32_t i, engine::Color color) {
    if (i >= 0 && static_cast<std::size_t>(i) < rewardImages.size() &&
        rewardImages[static_cast<std::size_t>(i)])
      rewardImages[static_cast<std::size_t>(i)]->color = color;
  };
  paint(previous, kWhite);
  paint(segment, kYellow);
  lit_ = segment;
}

void SpinReward::PaintAll(engine::Color color) {
  for (engine::Image* segment : rewardImages)
    if (segment) segment->color = color;
  lit_ = -1;
}

void SpinReward::ShowPanel() {
  spinning_ = false;
  events().Publish(core::SpinResultShown{rand});
  engine::Image* picture = PictureOf(panel);
  // The picture comes from the segment the wheel stopped on, so it agrees with the lights; an
  // index outside the list leaves the panel's old picture.
  const engine::Image* segment = rand >= 0 && static_cast<std::size_t>(rand) < rewardImages.size()
                                     ? rewardImages[static_cast<std::size_t>(rand)]
                                     : nullptr;
  engine::Image* prize = segment ? PictureOf(segment->gameObject()) : nullptr;
  if (picture && prize) picture->sprite = prize->sprite;
  if (panel) panel->SetActive(true);
  if (spinButton) spinButton->interactable = true;
  // The pieces were stored before the wheel turned; the bars and figures catch up here, once the
  // result is visible.
  ShowCounts();
}

void SpinReward::ClosePanel() {
  if (panel) panel->SetActive(false);
}

// Dropping awaitingVideo_ makes a later close notice harmless to the next press. A reward that
// still arrives enters StartSpin, which disables the button again.
void SpinReward::ReleaseSpin(const char* why) {
  awaitingVideo_ = false;
  spdlog::info("spin: {}; the spin button can be pressed again", why);
  if (spinButton) spinButton->interactable = true;
}

void SpinReward::SetPanelText(const std::string& text) {
  engine::GameObject* label = panel ? panel->GetChild(1) : nullptr;
  if (auto* t = label ? label->GetComponent<engine::Text>() : nullptr) t->text = services().Localized(text);
}

std::string SpinReward::PiecesWonText(const std::string& kind, float amount) {
  // The prizes are the game's own collectibles, named as such; one piece is no "pieces". The
  // count is the whole number of pieces added (2.5 adds 2), never more than the player got.
  const double pieces = std::nearbyint(static_cast<double>(amount));
  const std::string count = std::isfinite(pieces) ? core::FloatText(static_cast<float>(pieces)) : "0";
  return count == "1" ? "You received 1 " + kind + " piece"
                      : "You received " + count + " " + kind + " pieces";
}

// The strings are the names the visitor knows the fields by, separate from the members, so
// renaming a member must leave them as they are.
void SpinReward::VisitFields(engine::FieldVisitor& v) {
  engine::RefField(v, "rewardImages", rewardImages);
  engine::RefField(v, "checkinImages", checkinImages);
  engine::RefField(v, "spinButton", spinButton);
  v.Field("panel", panel);
  engine::RefField(v, "iphonePiecesTxt", iphonePiecesTxt);
  engine::RefField(v, "airPodPiecesTxt", airPodPiecesTxt);
  engine::RefField(v, "iphoneSlider", iphoneSlider);
  engine::RefField(v, "airPodsSlider", airPodsSlider);
  v.Field("delay", delay);
}

// StartSpin and ShowPanel are not offered by name: the video reward and the delayed call lead to
// them.
void SpinReward::Methods(engine::MethodTable& t) {
  t.Add("Spin", [this] { Spin(); });
  t.Add("ClosePanel", [this] { ClosePanel(); });
  t.Add("RefreshPage", [this] { RefreshPage(); });
}
