// The timed power-ups (double income, the balloon mode), the balloon clock and the balloon's
// surprises.
//
// Overlapping runs: each power-up runs one chain of once-a-second ticks at a time. A start
// while its run is on gives the running chain a fresh 180 seconds and starts no second chain,
// so a countdown never falls by two a second and never ends while another start keeps it on.
// Auto-merge behaves the same (StartMerge).
#include <spdlog/spdlog.h>

#include "core/game_events.h"
#include "core/game_handler.h"
#include "core/pop_up_state.h"
#include "platform/engine/scene.h"
#include "platform/ui/widgets.h"

namespace {

constexpr std::int32_t kRunSeconds = 180;
// The balloon's flight, as the scene animates it.
constexpr const char* kFlight = "BalloonAnimation";

bool Shown(const engine::GameObject* window) { return window && window->activeInHierarchy(); }

}  // namespace

void GameHandler::StartDoubleMoney() {
  doubleMoneyTimer = kRunSeconds;
  if (doubleMoneyButton) doubleMoneyButton->interactable = false;
  if (engine::GameObject* display =
          doubleMoneyTimerText ? doubleMoneyTimerText->gameObject()->parent() : nullptr)
    display->SetActive(true);
  events().Publish(core::DoubleMoneyStarted{});  // its pop-up closes
  if (doubleMoneyChainRunning_) return;
  doubleMoneyChainRunning_ = true;
  DoubleMoney();
}

void GameHandler::DoubleMoney() {
  engine::GameObject* display = doubleMoneyTimerText ? doubleMoneyTimerText->gameObject()->parent() : nullptr;
  if (doubleMoneyTimer <= 0) {
    doubleMoneyEnabled = false;
    if (display) display->SetActive(false);
    doubleMoneyTimer = kRunSeconds;
    if (doubleMoneyButton) doubleMoneyButton->interactable = true;
    doubleMoneyChainRunning_ = false;
    return;
  }
  doubleMoneyEnabled = true;
  --doubleMoneyTimer;
  if (doubleMoneyTimerText) doubleMoneyTimerText->text = CountdownText(doubleMoneyTimer);
  Invoke(
      1, [this] { DoubleMoney(); }, engine::TimeBase::Game, "DoubleMoney");
}

void GameHandler::StartTimer() {
  if (balloonChainRunning_) {
    balloonTimer = kRunSeconds;
    return;
  }
  balloonChainRunning_ = true;
  BalloonModeTick();
}

void GameHandler::BalloonModeTick() {
  if (balloonTimer <= 0) {
    balloonEnabled = false;
    if (balloonTimerText) balloonTimerText->gameObject()->SetActive(false);
    balloonTimer = kRunSeconds;
    balloonChainRunning_ = false;
    events().Publish(core::BalloonModeEnded{});  // the gift spawner goes back to its normal cycle
    return;
  }
  balloonEnabled = true;
  --balloonTimer;
  // The countdown shows while the mode runs.
  if (balloonTimerText) {
    balloonTimerText->gameObject()->SetActive(true);
    balloonTimerText->text = CountdownText(balloonTimer);
  }
  Invoke(
      1, [this] { BalloonModeTick(); }, engine::TimeBase::Game, "StartTimer");
}

void GameHandler::SpawnBalloon() {
  // Only undisturbed seconds count: no pop-up open, neither the spin wheel nor the withdrawal
  // pages shown. A balloon that is due waits for the pop-up to close.
  if (!core::PopUpState::AnyOpen()) {
    if (balloonSpawnInterval <= 0) {
      if (balloon) {
        balloon->SetActive(true);
        // From the beginning, also when the last one is still flying.
        if (auto* flight = balloon->GetComponent<engine::Animator>()) flight->Play(kFlight);
      }
      balloonSpawnInterval = balloonSpawnIntervalHolder;
    } else if (!Shown(fortuneWindow) && !Shown(withdrawalWindow)) {
      --balloonSpawnInterval;
    }
  }
  Invoke(
      1, [this] { SpawnBalloon(); }, engine::TimeBase::Game, "SpawnBalloon");
}

void GameHandler::BalloonActivated() {
  const std::int32_t drawn = services().random.Range(0, 6);
  // The announcement shows first: the prize draw below fills in its text.
  events().Publish(core::PowerUpDrawn{drawn});
  ++surprisesApplied;
  switch (drawn) {
    case 0:
    case 1:
      Boost();
      break;
    case 2:
    case 3:
      CrazyMode();
      break;
    case 4:
      events().Publish(core::CatShowerStarted{});
      StartTimer();
      break;
    default:
      RandomReward();
      break;
  }
}

void GameHandler::Boost() {
  spdlog::debug("BoostMode");
  events().Publish(core::CatShowerStarted{});
  StartMerge();
  StartTimer();
}

void GameHandler::CrazyMode() {
  spdlog::debug("CrazyMode");
  // Gifts come every 5 s but stay what they were: no cat shower.
  StartMerge();
  StartDoubleMoney();
  StartTimer();
}
