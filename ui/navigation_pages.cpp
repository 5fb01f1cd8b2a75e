// The pages opened from the main screen: the spin wheel's window.
#include "core/game_handler.h"
#include "ui/navigation.h"

namespace {

engine::GameObject* FortuneWindow() {
  return GameHandler::instance ? GameHandler::instance->fortuneWindow : nullptr;
}

}  // namespace

// No pause a second later: the wheel's lights and the video request run on the game's clock.
void Navigation::SpinPopUp() { StandardOpen(FortuneWindow(), {.pauseTimer = false}); }
void Navigation::CloseSpinPopUp() { StandardClose(FortuneWindow()); }
