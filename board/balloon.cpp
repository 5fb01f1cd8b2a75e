#include "board/balloon.h"

#include <cmath>
#include <numbers>

#include "core/game_events.h"
#include "core/game_handler.h"
#include "platform/engine/scene.h"
#include "platform/ui/widgets.h"

namespace {

constexpr const char* kFlight = "BalloonAnimation";
constexpr const char* kPoof = "PoofBurst";
// The reward a touched balloon asks for: a surprise.
constexpr std::int32_t kBalloonReward = 8;
constexpr float kDefaultFlightSeconds = 12;
// Up and down twice along the way.
constexpr float kSwayWaves = 2;

}  // namespace

void Balloon::DeActivateBalloon() { gameObject()->SetActive(false); }

void Balloon::Update() {
  auto* flight = gameObject()->GetComponent<engine::Animator>();
  if (!flight || flight->currentState() != kFlight) return;
  const float seconds = flightSeconds > 0 ? flightSeconds : kDefaultFlightSeconds;
  const auto t = static_cast<float>((scene().clock().time() - flight->playedAt) / seconds);
  if (t >= 1) {
    DeActivateBalloon();
    return;
  }
  // The game moves it, so its collider is where it is drawn.
  const engine::Vec2 along = flightFrom + (flightTo - flightFrom) * t;
  const float sway = swayHeight * std::sin(2 * std::numbers::pi_v<float> * kSwayWaves * t);
  gameObject()->localPosition = {along.x, along.y + sway, gameObject()->localPosition.z};
}

void Balloon::OnTouchDown(const engine::Touch&) {
  events().Publish(core::BalloonTouched{});
  // Below 600 Cash the surprise comes at once, inside this call.
  if (GameHandler::instance) GameHandler::instance->PlayRewardedAd(kBalloonReward);
  if (poofEffect) {
    engine::GameObject& poof = scene().Instantiate(*poofEffect, &scene().root());
    poof.SetWorldPosition(gameObject()->WorldPosition());
    if (auto* burst = poof.GetComponent<engine::Animator>()) burst->Play(kPoof);
  }
  DeActivateBalloon();
}

void Balloon::VisitFields(engine::FieldVisitor& v) {
  v.Field("poofEffect", poofEffect);
  v.Field("flightFrom", flightFrom);
  v.Field("flightTo", flightTo);
  v.Field("flightSeconds", flightSeconds);
  v.Field("swayHeight", swayHeight);
}

void Balloon::Methods(engine::MethodTable& t) {
  t.Add("DeActivateBalloon", [this] { DeActivateBalloon(); });
}
