#pragma once

#include <string>

#include "board/model/piece.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics2d.h"

// A cat on the board: picked up by a touch, dragged, and on release moved to an empty bed,
// swapped with a cat of another level, merged with a cat of its level, sold, or slid back.
// Its rest position and scale (`startPosition`, `startScale`) are the board piece's: the board
// records them whenever it places the cat.
class DragObject : public engine::BehaviourOf<DragObject>, public board::Piece {
 public:
  ~DragObject() override;

  engine::Collider2D* col = nullptr;
  // Touch position and touch-minus-cat offset when the drag started (world units).
  engine::Vec3 mousePosition, offset;
  // The object under the dragged cat; empty when there is none or it has been destroyed.
  engine::Handle temp;

  // A drag is in progress (shared by all cats: one drag at a time).
  static bool enableDrag;
  // The under-cat search runs every frame.
  static bool shootRay;
  // The cat being dragged; empty when none is.
  static engine::Ref<DragObject> dragged;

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
};
