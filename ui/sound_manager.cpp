/*
 * Turns game events and direct calls into sound effects. Awake ties each event type to a clip
 * field, and the static Play serves code that has no event to publish; both end in playSound,
 * which gives each effect its own object so that sounds can overlap. Events are heard from Awake
 * on, but Play stays silent until Start has set the instance.
 */
#include "ui/sound_manager.h"

#include "core/game_events.h"
#include "platform/engine/audio.h"
#include "platform/engine/scene.h"

SoundManager* SoundManager::instance = nullptr;

// Takes a pointer to member, so a caller can name a clip without holding a manager; the field is
// read only after the null check.
void SoundManager::Play(const std::string SoundManager::*clip) {
  if (instance) instance->playSound(instance->*clip);
}

void SoundManager::Awake() {
  // What the board and the game controller did, as sounds.
  auto on = [this]<class E>(const std::string SoundManager::*clip) {
    // The field is read when the event arrives, so a clip name set after Awake is still the one
    // played.
    Subscribe<E>([this, clip](const E&) { playSound(this->*clip); });
  };
  // E appears in no parameter of the lambda and cannot be deduced, hence the explicit template
  // call for each event.
  on.template operator()<core::CatPickedUp>(&SoundManager::sound2);
  on.template operator()<core::MergeMade>(&SoundManager::sound3);
  on.template operator()<core::CatBought>(&SoundManager::sound4);
  on.template operator()<core::NewBedGranted>(&SoundManager::sound4);
  on.template operator()<core::RewardClaimed>(&SoundManager::sound4);
  on.template operator()<core::CatMoved>(&SoundManager::sound5);
  on.template operator()<core::CatSold>(&SoundManager::sound9);
  on.template operator()<core::SpinPressed>(&SoundManager::sound1);
  on.template operator()<core::WheelTurning>(&SoundManager::lottery);
  on.template operator()<core::GiftWaitShortened>(&SoundManager::sound1);
  on.template operator()<core::NewCatShown>(&SoundManager::sound7);
  on.template operator()<core::BalloonTouched>(&SoundManager::sound8);
  on.template operator()<core::SpinResultShown>(&SoundManager::win);
}

SoundManager::~SoundManager() {
  // Repeats OnDestroy's reset for an object destroyed without that call.
  if (instance == this) instance = nullptr;
}

void SoundManager::Start() { instance = this; }

void SoundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundManager::playSound(const std::string& clip) {
  // An unset clip means no sound, and no holder is created for it.
  if (clip.empty()) return;
  engine::GameObject& holder = scene().CreateObject("Sound " + clip, gameObject());
  auto& source = holder.AddComponent<engine::AudioSource>();
  source.clip = clip;
  source.Play();
  // Removing the holder also removes its source; a longer clip is cut there.
  Invoke(3, [this, h = holder.handle()] {
    // The holder may be gone before the 3 seconds are up; the handle tells, where a raw pointer
    // would dangle.
    if (engine::GameObject* held = h.get()) scene().Destroy(*held);
  });
}

void SoundManager::playLoop(const std::string& clip) {
  auto* source = gameObject()->GetComponent<engine::AudioSource>();
  // A source already on the object is reused, so a second loop replaces the first instead of
  // playing over it.
  if (!source) source = &gameObject()->AddComponent<engine::AudioSource>();
  source->clip = clip;
  source->loop = true;
  source->Play();
}

void SoundManager::VisitFields(engine::FieldVisitor& v) {
  v.Field("sound1", sound1);
  v.Field("sound2", sound2);
  v.Field("sound3", sound3);
  v.Field("sound4", sound4);
  v.Field("sound5", sound5);
  v.Field("sound6", sound6);
  v.Field("sound7", sound7);
  v.Field("sound8", sound8);
  v.Field("sound9", sound9);
  v.Field("lottery", lottery);
  v.Field("win", win);
}
