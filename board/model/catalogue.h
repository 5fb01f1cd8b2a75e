#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"

class CurrencyGenerator;

namespace board {

// The cat catalogue: the ordered cat templates, position p holding the template of cat level
// p + 1. A template's object name is its level label (the top level is "52"), its tag the
// kind name; each carries its price and income in an income generator.
class Catalogue {
 public:
  // Reads the list the scene gives the game controller; it is not copied, so the scene's
  // list stays the one truth.
  explicit Catalogue(const std::vector<engine::GameObject*>& templates) : templates_(&templates) {}

  std::size_t size() const { return templates_->size(); }
  // The template at `position`, or null outside the catalogue.
  engine::GameObject* Template(std::size_t position) const;
  // The first position whose template is named `name` (a cat's name is its level label).
  std::optional<std::size_t> PositionOf(std::string_view name) const;
  // The income generator of a level: its `buyingPrice` and `currencyPerSecond`.
  CurrencyGenerator* Earnings(std::size_t position) const;
  // Whether a cat of `position` can merge into a next level: inside the catalogue, below the
  // top, and not the top level by name.
  bool CanMerge(std::size_t position) const;

  // The name of the top level, which never merges.
  static constexpr std::string_view kTopLevel = "52";

 private:
  const std::vector<engine::GameObject*>* templates_;
};

}  // namespace board
