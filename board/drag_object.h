#pragma once

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/physics2d.h"

// A cat on the board: picked up by a touch, dragged, and on release moved to an empty bed,
// swapped with a cat of another level, merged with a cat of its level, sold, or slid back.
class DragObject : public engine::BehaviourOf<DragObject> {
 public:
  ~DragObject() override;

  // Rest position in the bed's space; the cat slides back here when a drop is refused.
  engine::Vec3 startPosition;
  // Local scale when the cat was placed on a bed (recorded, never read back).
  engine::Vec3 startScale{1, 1, 1};
  // The catalogue: position p is the template of level p + 1.
  std::vector<engine::GameObject*> catsList;
  // The effect shown where two cats merge.
  engine::GameObject* catsSpawnEffect = nullptr;

  engine::Collider2D* col = nullptr;
  // Touch position and touch-minus-cat offset when the drag started (world units).
  engine::Vec3 mousePosition, offset;
  // The object under the dragged cat, or null.
  engine::GameObject* temp = nullptr;

  // A drag is in progress (shared by all cats: one drag at a time).
  static bool enableDrag;
  // The under-cat search runs every frame.
  static bool shootRay;
  // The cat being dragged, or null.
  static DragObject* dragged;

  void ChangePosition();
  void SwapPosition(bool isPlatform);
  void BackToOriginalPosition();
  void Sell();
  void Merge(bool isPlatform);
  void ChangeSortingLayer();
  void RevertSortingLayerToDefault();
  // The merge's Cash offer: `show` true asks only for the per-merges offer.
  void GiveCashReward(bool show);
  void RewardCash(bool show);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTouchDown(const engine::Touch& touch) override;
  void OnTouchDrag(const engine::Touch& touch) override;
  void OnTouchUp(const engine::Touch& touch) override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void SetSortingLayer(const std::string& layer);
  // The point query under the cat: fills `temp`.
  void FindUnderCat();
  // Slides `cat` to its bed's centre, then lets it be touched again.
  static void SlideHome(engine::GameObject& cat);
  // Whether the object is a cat resting on a bed (what a swap may exchange places with).
  static bool IsCatOnBed(const engine::GameObject* object);
};
