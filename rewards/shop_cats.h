#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/model/catalogue.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace engine {
class ScrollView;
}

// The cat shop: one row per cat level, drawn from the stored unlock flags. A level that may
// be unlocked shows "Unlock" (a video, reward 1); an unlocked one and level 1 show their
// price and buy; the rest are masked ("???"). The prices are the game controller's
// catalogue's, so a raised price shows at the next redraw (a rise redraws at once).
//
// A row has three children: the cat's picture, the name label (its text is the label
// object's tag, the cat's kind name) and the button, whose first child is its text (the
// price, "Unlock" or "???") and second its icon. The buttons are named after their cats: a
// buy finds the cat by the pressed button's name.
class ShopCats : public engine::BehaviourOf<ShopCats> {
 public:
  ~ShopCats() override;
  static ShopCats* instance;

  // What a row shows.
  enum class Face { Buy, Unlock, Masked };

  // Scene: the rows (row i shows level i + 1), the picture of a masked row, the button icons
  // (unlock video, masked row, buy), the cat pictures (element i for row i), and the scroll
  // view the rows live in.
  std::vector<engine::GameObject*> rows;
  std::string sprite, videoIcon, lockedIcon, cashIcon;
  std::vector<std::string> sprites;
  engine::ScrollView* scrollView = nullptr;

  // The cat templates by level, with their prices: the game controller's catalogue (null
  // without a game controller).
  const board::Catalogue* catsList() const;

  // Redraws every row from the stored flags and the current prices.
  void MaskCats();
  // Redraws asked for since the start-up drawing.
  std::int64_t maskRefreshes = 0;
  // What row i showed at the last drawing (Masked for a row that is not there).
  Face FaceOf(std::size_t row) const { return row < faces_.size() ? faces_[row] : Face::Masked; }

  // The level (1-based) whose unlock video is pending.
  std::int32_t catToUnlock = 0;
  // Asks for the video that unlocks level `index` in the shop (reward 1).
  void UnlockCat(std::int32_t index);
  // The video was watched: the level can be bought.
  void RewardCat();

  // Scrolls the rows to the highest level that can be bought (level 1 at least).
  void ShowHighestUnlocked();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void Methods(engine::MethodTable& t) override;

 private:
  void DrawRows();
  void DrawRow(std::size_t i, std::int32_t& lastUnlockable);
  std::vector<Face> faces_;
};
