/*
 * Looks cats up in the scene's template list by position or by name; Earnings and CanMerge go
 * through Template, whose bounds check turns a position past the end into null for them.
 */
#include "board/model/catalogue.h"

#include "core/currency_generator.h"

namespace board {

engine::GameObject* Catalogue::Template(std::size_t position) const {
  return position < templates_->size() ? (*templates_)[position] : nullptr;
}

std::optional<std::size_t> Catalogue::PositionOf(std::string_view name) const {
  for (std::size_t p = 0; p < templates_->size(); ++p)
    if ((*templates_)[p] && (*templates_)[p]->name() == name) return p;
  return std::nullopt;
}

CurrencyGenerator* Catalogue::Earnings(std::size_t position) const {
  engine::GameObject* t = Template(position);
  return t ? t->GetComponent<CurrencyGenerator>() : nullptr;
}

bool Catalogue::CanMerge(std::size_t position) const {
  engine::GameObject* t = Template(position);
  // The last position fails as well, since no template follows it to merge into.
  return t && t->name() != kTopLevel && Template(position + 1) != nullptr;
}

}  // namespace board
