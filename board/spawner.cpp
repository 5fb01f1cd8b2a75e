/*
 * Counts down in game time and, at zero, puts a copy of one gift template on the first free bed of
 * the game controller's board. Update and ReduceSpawnTime lower the same counter and both end in
 * Drop; a drop that goes through calls ObjectToSpawn, which reloads the counter, so the cycle
 * keeps itself going. The shower and balloon events change just the next gift, through `index`,
 * while the cycle length is chosen from `balloonEnabled` when a cycle begins.
 */
#include "board/spawner.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "config/google_sheets_data_load.h"
#include "core/currency.h"
#include "core/game_events.h"
#include "core/game_handler.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"

Spawner* Spawner::instance = nullptr;

namespace {

constexpr std::int32_t kNormalCycle = 10, kBalloonCycle = 5;

}  // namespace

Spawner::~Spawner() {
  // A newer spawner may already have registered itself; the check keeps an older one from clearing
  // that pointer.
  if (instance == this) instance = nullptr;
}

void Spawner::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Spawner::Awake() {
  instance = this;
  Subscribe<core::CatShowerStarted>([this](const core::CatShowerStarted&) { BalloonActivated(); });
  Subscribe<core::BalloonModeEnded>([this](const core::BalloonModeEnded&) { BalloonDeActivated(); });
}

void Spawner::Start() {
  // A shorter step would re-arm the countdown with (next to) no delay.
  if (!(period >= 1)) {
    // The negated test also catches a NaN period, which `period < 1` would let through.
    spdlog::warn("gift spawner: a countdown step of {} s is raised to 1 s", period);
    period = 1;
  }
  timeToSpawn = kNormalCycle;
  ObjectToSpawn();
}

void Spawner::Update() {
  const double now = scene().clock().time();
  if (!(now > nextActionTime)) return;
  // Counted from now and not from the due time, so a long frame costs one step and missed steps
  // are not made up.
  nextActionTime = now + period;
  ShowTime();  // the value before this step's second goes
  if (timeToSpawn > 0) --timeToSpawn;
  // With every bed taken the countdown stays at 0 and the drop is tried at every step.
  if (timeToSpawn <= 0) Drop();
}

void Spawner::ReduceSpawnTime() {
  // A tap at 1 shows 0 without dropping; the drop comes with the next countdown step or the next
  // tap.
  if (timeToSpawn > 0) {
    --timeToSpawn;
    ShowTime();
    events().Publish(core::GiftWaitShortened{});
    return;
  }
  ShowTime();
  Drop();
}

void Spawner::BalloonActivated() {
  const std::int32_t highest = services().store->GetInt("HighestLevel", 1);
  GoogleSheetsDataLoad* tuning = GoogleSheetsDataLoad::instance;
  const std::vector<std::string> none;
  const std::vector<std::string>& levels = tuning ? tuning->boostPetLevels : none;
  std::string listed;
  for (const std::string& level : levels) listed += (listed.empty() ? "" : ",") + level;
  spdlog::debug("boostPetLevels [{}], highest level {}", listed, highest);
  // A missing or malformed shower level ends the shower here: the gifts stay as they were.
  const auto at = static_cast<std::size_t>(highest) - 1;
  // Levels count from 1: highest level 3 reads `levels[2]`, and a "2" there gives index 1. For a
  // highest level of 0 the cast wraps to a huge value, which `highest >= 1` rejects first.
  const auto level = highest >= 1 && at < levels.size() ? core::ParseInt32(levels[at]) : std::nullopt;
  if (!level || *level < 1 || static_cast<std::size_t>(*level) > objectsToSpawn.size() ||
      !objectsToSpawn[static_cast<std::size_t>(*level) - 1]) {
    spdlog::error("cat shower: no gift for the shower level of highest level {}", highest);
    return;
  }
  index = *level - 1;
  ShowPreview(static_cast<std::size_t>(index));
}

void Spawner::BalloonDeActivated() {
  index = 0;
  ShowPreview(0);
}

void Spawner::ObjectToSpawn() {
  GameHandler* game = GameHandler::instance;
  if (game && game->balloonEnabled) {
    tempTime = kBalloonCycle;
  } else {
    tempTime = kNormalCycle;
    // Outside the balloon mode each cycle falls back to level 1; during it `index` is kept, so the
    // shower's gift repeats.
    index = 0;
  }
  ShowPreview(static_cast<std::size_t>(index));
  timeToSpawn = tempTime;
}

void Spawner::Drop() {
  GameHandler* game = GameHandler::instance;
  if (!game) return;
  engine::GameObject* bed = game->board().FirstFreeBed();
  // Returning without a new cycle leaves the counter at 0, which is what makes Update try again.
  if (!bed) return;
  const auto position = static_cast<std::size_t>(index);
  engine::GameObject* gift = position < objectsToSpawn.size() ? objectsToSpawn[position] : nullptr;
  if (!gift) {
    // The chain goes on: the next cycle tries again.
    spdlog::error("gift spawner: no gift at position {}", index);
    ObjectToSpawn();
    return;
  }
  engine::GameObject& cat = game->board().PlaceCopy(*gift, *bed);
  ++giftsDropped;
  events().Publish(core::GiftDropped{position, &cat});
  ObjectToSpawn();
}

void Spawner::ShowTime() {
  if (timerText) timerText->text = std::to_string(timeToSpawn);
}

bool Spawner::ShowPreview(std::size_t position) {
  engine::GameObject* gift = position < objectsToSpawn.size() ? objectsToSpawn[position] : nullptr;
  auto* sprite = gift ? gift->GetComponent<engine::SpriteRenderer>() : nullptr;
  // Without a sprite the earlier picture stays.
  if (!sprite) return false;
  // Sprites have no size of their own here: the preview keeps the box the scene gives it.
  if (objectToSpawnImage) objectToSpawnImage->sprite = sprite->sprite;
  return true;
}

void Spawner::VisitFields(engine::FieldVisitor& v) {
  engine::RefField(v, "objectToSpawnImage", objectToSpawnImage);
  v.Field("objectsToSpawn", objectsToSpawn);
  engine::RefField(v, "timerText", timerText);
  v.Field("period", period);
}

void Spawner::Methods(engine::MethodTable& t) {
  t.Add("ReduceSpawnTime", [this] { ReduceSpawnTime(); });
}
