#include "board/drag_object.h"

#include <spdlog/spdlog.h>

#include "core/currency.h"
#include "core/currency_generator.h"
#include "core/game_events.h"
#include "core/game_handler.h"
#include "core/pop_up_state.h"
#include "platform/engine/scene.h"
#include "platform/ui/widgets.h"

bool DragObject::enableDrag = false;
bool DragObject::shootRay = false;
engine::Ref<DragObject> DragObject::dragged;

namespace {

constexpr float kSlideSeconds = 0.1f;
constexpr float kSellSeconds = 0.2f;

}  // namespace

DragObject::~DragObject() {
  // A scene torn down while a cat was held (no hooks run then) must not leave the next scene
  // believing a drag is still on, or no cat could be picked up again.
  if (!dragged || dragged == this) {
    dragged = nullptr;
    enableDrag = false;
    shootRay = false;
  }
}

void DragObject::OnDestroy() {
  // A cat destroyed while held (auto-merge may merge it, a scene change may remove it) frees
  // the drag. Its handle already reads empty here, so an emptied one counts as this cat.
  if (dragged == this || (enableDrag && !dragged.get())) {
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
  // The indicators (the first child) sort with the cat when it is lifted.
  engine::GameObject* indicators = gameObject()->GetChild(0);
  if (auto* canvas = indicators ? indicators->GetComponent<engine::Canvas>() : nullptr)
    canvas->overrideSorting = true;
}

void DragObject::VisitFields(engine::FieldVisitor& v) {
  v.Field("startPosition", startPosition);
  v.Field("startScale", startScale);
}

void DragObject::OnTouchDown(const engine::Touch& touch) {
  if (core::PopUpState::AnyOpen()) return;
  // One drag at a time: a second finger must not pick up (and switch off) another cat. A drag
  // whose cat is gone (auto-merge merged the held cat; its release never comes) holds nothing.
  if (enableDrag && dragged.get()) return;
  events().Publish(core::CatPickedUp{gameObject()});
  const engine::Vec3 world = gameObject()->WorldPosition();
  mousePosition = {touch.worldPosition.x, touch.worldPosition.y, world.z};
  offset = mousePosition - world;
  enableDrag = true;
  dragged = engine::Ref<DragObject>(this);
  ChangeSortingLayer();
  if (col) col->enabled = false;
  shootRay = true;
}

void DragObject::OnTouchDrag(const engine::Touch& touch) {
  if (!enableDrag || !(dragged == this)) return;
  const engine::Vec3 world = gameObject()->WorldPosition();
  gameObject()->SetWorldPosition(
      {touch.worldPosition.x - offset.x, touch.worldPosition.y - offset.y, world.z});
}

void DragObject::Update() {
  // Only the dragged cat's search is ever read, so only it searches.
  if (shootRay && dragged == this) FindUnderCat();
}

void DragObject::FindUnderCat() {
  engine::Collider2D* hit =
      engine::Physics2D::OverlapPoint(scene().root(), gameObject()->WorldPosition().xy());
  temp = hit && hit != col ? hit->gameObject()->handle() : engine::Handle();
}

void DragObject::OnTouchUp(const engine::Touch&) {
  if (!enableDrag || !(dragged == this)) return;
  if (!GameHandler::instance) {  // no board to drop on
    shootRay = enableDrag = false;
    dragged = nullptr;
    BackToOriginalPosition();
    return;
  }
  // Search once more: what lay under the cat last frame may have gone since.
  FindUnderCat();
  shootRay = false;
  enableDrag = false;
  dragged = nullptr;
  engine::GameObject& self = *gameObject();
  engine::GameObject* under = temp.get();
  if (!under) {
    BackToOriginalPosition();
  } else if (board::Board::IsBed(under)) {
    engine::GameObject* other = board::Board::CatOn(*under);
    if (!other) {
      ChangePosition();
    } else if (other->tag() == self.tag() && under != self.parent() &&
               other->name() != board::Catalogue::kTopLevel && self.name() != board::Catalogue::kTopLevel) {
      Merge(true);
    } else if (other->tag() != self.tag()) {
      SwapPosition(true);
    } else {
      BackToOriginalPosition();
    }
  } else if (under->tag() == self.tag() && self.name() != board::Catalogue::kTopLevel &&
             under->name() != board::Catalogue::kTopLevel) {
    Merge(false);
  } else if (under->CompareTag("Sell")) {
    Sell();
  } else if (under->tag() != self.tag() && board::Board::IsCatOnBed(under)) {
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
  events().Publish(core::CatMoved{gameObject(), false});
  GameHandler::instance->board().MoveTo(*gameObject(), *temp.get());
  SlideHome(*gameObject());
}

void DragObject::SwapPosition(bool isPlatform) {
  events().Publish(core::CatMoved{gameObject(), true});
  engine::GameObject& self = *gameObject();
  engine::GameObject* under = temp.get();
  engine::GameObject* other = isPlatform ? board::Board::CatOn(*under) : under;
  GameHandler::instance->board().Swap(self, *other);
  SlideHome(self);
  if (auto* otherDrag = other->GetComponent<DragObject>(); otherDrag && otherDrag->col)
    otherDrag->col->enabled = false;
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
  if (col) col->enabled = false;
  engine::GameObject& self = *gameObject();
  core::Amount paid = 0;
  if (auto* generator = self.GetComponent<CurrencyGenerator>()) {
    if (auto price = core::ParseAmount(generator->buyingPrice)) {
      paid = *price / 3;  // remainder dropped
      if (GameHandler::instance) GameHandler::instance->UpdateCurrency(paid);
    } else {
      spdlog::error("cat {}: its price \"{}\" is not an amount; sold for nothing", self.name(),
                    generator->buyingPrice);
    }
  }
  events().Publish(core::CatSold{&self, paid});
  GameHandler::instance->board().TakeOff(self, *temp.get());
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
  for (auto* sprite : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
    sprite->sortingLayer = layer;
  for (auto* canvas : gameObject()->GetComponentsInChildren<engine::Canvas>(true))
    canvas->sortingLayer = layer;
}

void DragObject::ChangeSortingLayer() { SetSortingLayer("Drag"); }
void DragObject::RevertSortingLayerToDefault() { SetSortingLayer("Default"); }
