// The balloon's power-up announcements.
#include <spdlog/spdlog.h>

#include "config/google_sheets_data_load.h"
#include "core/currency.h"
#include "core/game_handler.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"
#include "ui/navigation.h"
#include "ui/sound_manager.h"

namespace {

// Which announcement shows each draw: 0-1 boost, 2-3 crazy mode, 4 cat shower, 5 a prize.
constexpr std::size_t kAnnouncementOf[6] = {0, 0, 1, 1, 2, 3};
// These are drawn numbers, not places in powerUpPopUps: draw 4 uses slot 2 and draw 5 uses slot 3.
constexpr std::int32_t kCatShower = 4, kPrize = 5;

}  // namespace

void Navigation::PowerUpPopUp() { ShowPowerUp(services().random.Range(0, 6)); }

// Opens the announcement for a given draw, which PowerUpPopUp picks at random. A missing
// announcement or picture skips only the steps that need it.
void Navigation::ShowPowerUp(std::int32_t drawn) {
  scene().clock().SetTimeScale(1);
  uiEnabled = true;
  // The draw is kept because ShowPrize checks it later and fills in the prize only after a draw of
  // 5.
  rand = drawn;
  spdlog::debug("power-up pop-up: drew {}", rand);
  // A draw outside 0 to 5 shows slot 0, but rand keeps the odd number, so the cat and prize steps
  // stay out of it. A list too short for the slot gives null.
  const std::size_t shown = kAnnouncementOf[rand >= 0 && rand < 6 ? rand : 0];
  engine::GameObject* announcement = shown < powerUpPopUps.size() ? powerUpPopUps[shown] : nullptr;
  if (rand == kCatShower && announcement) {
    // The cat the shower drops: the boost level of the highest level reached.
    GoogleSheetsDataLoad* tuning = GoogleSheetsDataLoad::instance;
    const std::int32_t highest = services().store->GetInt("HighestLevel", 1);
    const auto& levels = tuning ? tuning->boostPetLevels : std::vector<std::string>{};
    // Levels count from 1 and the list from 0: highest level 3 reads entry 2. If that entry is
    // "4", the cat is template 3. A level below 1 or past the list's end gives no cat, and the
    // picture stays as it was.
    const auto level = highest >= 1 && static_cast<std::size_t>(highest - 1) < levels.size()
                           ? core::ParseInt32(levels[static_cast<std::size_t>(highest - 1)])
                           : std::nullopt;
    engine::GameObject* picture = announcement->GetChild(3);
    engine::GameObject* cat =
        level && GameHandler::instance && *level >= 1
            ? GameHandler::instance->board().catalogue().Template(static_cast<std::size_t>(*level - 1))
            : nullptr;
    auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
    auto* sprite = cat ? cat->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (image && sprite) {
      image->sprite = sprite->sprite;
    } else {
      spdlog::error("cat shower: no boost level for highest level {}", highest);
    }
  }
  // ClosePowerUpPopUp closes whatever is remembered here.
  shownPowerUp_ = announcement;
  if (announcement) announcement->SetActive(true);
  if (powerUpParent) powerUpParent->SetActive(true);
  KillFaderTweens();
  if (announcement) {
    if (auto* animator = announcement->GetComponent<engine::Animator>()) animator->Play("PopUpOpen");
    // The pointer is captured by value, so StopTime gets this announcement even if shownPowerUp_
    // has changed a second later.
    Invoke(1, [this, announcement] { StopTime(announcement); });
  }
}

namespace {

// The prize drawn ("2 iPhone pieces", "1 AirPods pieces") as the player reads it: the game's
// own collectibles ("2 Phone pieces", "1 Earbud piece"), never a real product.
std::string PrizeName(const std::string& drawn) {
  // The leading digits are the count, and a text without them counts as 1. The singular is chosen
  // by comparing text, so "01" would take the plural.
  std::size_t digits = 0;
  while (digits < drawn.size() && drawn[digits] >= '0' && drawn[digits] <= '9') ++digits;
  const std::string count = digits > 0 ? drawn.substr(0, digits) : "1";
  const std::string kind = drawn.find("iPhone") != std::string::npos ? "Phone" : "Earbud";
  return count == "1" ? "1 " + kind + " piece" : count + " " + kind + " pieces";
}

}  // namespace

void Navigation::ShowPrize(const std::string& text) {
  if (rand != kPrize || powerUpPopUps.size() < 4 || !powerUpPopUps[3]) return;
  engine::GameObject* prize = powerUpPopUps[3];
  engine::GameObject* icon = prize->GetChild(1);
  engine::GameObject* label = prize->GetChild(2);
  if (auto* t = label ? label->GetComponent<engine::Text>() : nullptr)
    t->text = services().Formatted("You have received {0}", {services().Localized(PrizeName(text))});
  // The icon is chosen from the drawn text, since the name PrizeName returns no longer holds the
  // word searched for.
  if (auto* i = icon ? icon->GetComponent<engine::Image>() : nullptr)
    i->sprite = text.find("iPhone") != std::string::npos ? iphoneIcon : airpodsIcon;
}

void Navigation::ClosePowerUpPopUp() {
  scene().clock().SetTimeScale(1);
  SoundManager::Play(&SoundManager::sound1);
  if (powerUpParent) powerUpParent->SetActive(false);
  if (shownPowerUp_)
    if (auto* animator = shownPowerUp_->GetComponent<engine::Animator>()) animator->Play("PopUpClose");
  KillFaderTweens();
  uiEnabled = false;
  if (shownPowerUp_) shownPowerUp_->SetActive(false);
  // The fader stays on while another pop-up is active. This check must come before OpenNextInTurn,
  // or it could act on the fader of the pop-up opened next.
  if (!CheckUIActive() && fader) fader->SetActive(false);
  OpenNextInTurn();
}
