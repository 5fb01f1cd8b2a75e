#include "board/drag_object.h"

#include <spdlog/spdlog.h>

#include "core/currency.h"
#include "core/currency_generator.h"
#include "core/game_handler.h"
#include "platform/engine/scene.h"
#include "platform/ui/widgets.h"
#include "ui/navigation.h"
#include "ui/sound_manager.h"

bool DragObject::enableDrag = false;
bool DragObject::shootRay = false;
DragObject* DragObject::dragged = nullptr;

namespace {

constexpr float kSlideSeconds = 0.1f;
constexpr float kSellSeconds = 0.2f;

void Play(const std::string SoundManager::*clip) {
  if (SoundManager::instance) SoundManager::instance->playSound(SoundManager::instance->*clip);
}

}  // namespace

DragObject::~DragObject() {
  if (dragged == this) dragged = nullptr;
}

void DragObject::OnDestroy() {
  // A cat destroyed while held (a merge elsewhere cannot, but a scene change can) frees the drag.
  if (dragged == this) {
    dragged = nullptr;
    enableDrag = false;
    shootRay = false;
  }
}

void DragObject::Awake() {
  col = gameObject()->GetComponent<engine::Collider2D>();
  if (col) col->isTrigger = true;
}

void DragObject::Start() {
  engine::GameObject* first = gameObject()->GetChild(0);
  if (auto* canvas = first ? first->GetComponent<engine::Canvas>() : nullptr) canvas->overrideSorting = true;
}

void DragObject::VisitFields(engine::FieldVisitor& v) {
  v.Field("startPosition", startPosition);
  v.Field("startScale", startScale);
  v.Field("catsList", catsList);
  v.Field("catsSpawnEffect", catsSpawnEffect);
}

void DragObject::OnTouchDown(const engine::Touch& touch) {
  if (Navigation::instance && Navigation::instance->uiEnabled) return;
  // One drag at a time: a second finger must not pick up (and switch off) another cat.
  if (enableDrag) return;
  Play(&SoundManager::sound2);
  const engine::Vec3 world = gameObject()->WorldPosition();
  mousePosition = {touch.worldPosition.x, touch.worldPosition.y, world.z};
  offset = mousePosition - world;
  enableDrag = true;
  dragged = this;
  ChangeSortingLayer();
  if (col) col->enabled = false;
  shootRay = true;
}

void DragObject::OnTouchDrag(const engine::Touch& touch) {
  if (!enableDrag || dragged != this) return;
  const engine::Vec3 world = gameObject()->WorldPosition();
  gameObject()->SetWorldPosition({touch.worldPosition.x - offset.x, touch.worldPosition.y - offset.y, world.z});
}

void DragObject::Update() {
  // Only the dragged cat's search is ever read, so only it searches.
  if (shootRay && dragged == this) FindUnderCat();
}

void DragObject::FindUnderCat() {
  engine::Collider2D* hit = engine::Physics2D::OverlapPoint(scene().root(), gameObject()->WorldPosition().xy());
  temp = hit && hit != col ? hit->gameObject() : nullptr;
}

bool DragObject::IsCatOnBed(const engine::GameObject* object) {
  return object && object->GetComponent<DragObject>() && object->parent() &&
         object->parent()->CompareTag("Platform");
}

void DragObject::OnTouchUp(const engine::Touch&) {
  if (!enableDrag || dragged != this) return;
  // Search once more: last frame's answer may have been destroyed (and freed) since.
  FindUnderCat();
  shootRay = false;
  enableDrag = false;
  dragged = nullptr;
  engine::GameObject& self = *gameObject();
  if (!temp) {
    BackToOriginalPosition();
  } else if (temp->CompareTag("Platform")) {
    engine::GameObject* other = temp->GetChild(0);
    if (!other) {
      ChangePosition();
    } else if (other->tag() == self.tag() && temp != self.parent() && other->name() != "52" &&
               self.name() != "52") {
      Merge(true);
    } else if (other->tag() != self.tag()) {
      SwapPosition(true);
    } else {
      BackToOriginalPosition();
    }
  } else if (temp->tag() == self.tag() && self.name() != "52" && temp->name() != "52") {
    Merge(false);
  } else if (temp->CompareTag("Sell")) {
    Sell();
  } else if (temp->tag() != self.tag() && IsCatOnBed(temp)) {
    // Only a cat on a bed can trade places; anything else (the flying balloon, a button's
    // collider) would pull the cat off the grid.
    SwapPosition(false);
  } else {
    BackToOriginalPosition();
  }
}

void DragObject::SlideHome(engine::GameObject& cat) {
  auto* drag = cat.GetComponent<DragObject>();
  if (drag) drag->startPosition = {0, 0, 0};
  cat.scene()->tweens().MoveLocal(cat, {0, 0, 0}, kSlideSeconds).OnComplete([&cat] {
    if (auto* d = cat.GetComponent<DragObject>()) {
      if (d->col) d->col->enabled = true;
      d->RevertSortingLayerToDefault();
    }
  });
}

void DragObject::ChangePosition() {
  Play(&SoundManager::sound5);
  gameObject()->SetParent(temp, true);
  SlideHome(*gameObject());
}

void DragObject::SwapPosition(bool isPlatform) {
  Play(&SoundManager::sound5);
  engine::GameObject& self = *gameObject();
  engine::GameObject* oldBed = self.parent();
  engine::GameObject* other = isPlatform ? temp->GetChild(0) : temp;
  engine::GameObject* newBed = isPlatform ? temp : other->parent();
  self.SetParent(newBed, true);
  other->SetParent(oldBed, true);
  SlideHome(self);
  if (auto* otherDrag = other->GetComponent<DragObject>(); otherDrag && otherDrag->col) otherDrag->col->enabled = false;
  SlideHome(*other);
}

void DragObject::BackToOriginalPosition() {
  engine::GameObject& self = *gameObject();
  scene().tweens().MoveLocal(self, startPosition, kSlideSeconds).OnComplete([this] {
    if (col) col->enabled = true;
    RevertSortingLayerToDefault();
  });
}

void DragObject::Sell() {
  Play(&SoundManager::sound9);
  if (col) col->enabled = false;
  engine::GameObject& self = *gameObject();
  if (auto* generator = self.GetComponent<CurrencyGenerator>()) {
    if (auto price = core::ParseAmount(generator->buyingPrice)) {
      core::Amount paid = *price / 3;  // remainder dropped
      if (GameHandler::instance) GameHandler::instance->UpdateCurrency(paid);
    } else {
      spdlog::error("cat {}: its price \"{}\" is not an amount; sold for nothing", self.name(),
                    generator->buyingPrice);
    }
  }
  self.SetParent(temp, true);
  startPosition = {0, 0, 0};
  engine::Tweens& tweens = scene().tweens();
  tweens.Kill(self);
  tweens.MoveLocal(self, {0, 0, 0}, kSellSeconds);
  tweens.Scale(self, {0, 0, 0}, kSellSeconds).OnComplete([&self, &tweens] {
    tweens.Kill(self);
    self.scene()->Destroy(self);
  });
}

void DragObject::SetSortingLayer(const std::string& layer) {
  for (auto* sprite : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->sortingLayer = layer;
  for (auto* canvas : gameObject()->GetComponentsInChildren<engine::Canvas>(true)) canvas->sortingLayer = layer;
}

void DragObject::ChangeSortingLayer() { SetSortingLayer("Drag"); }
void DragObject::RevertSortingLayerToDefault() { SetSortingLayer("Default"); }
