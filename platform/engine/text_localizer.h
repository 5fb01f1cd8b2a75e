#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Puts the game's own texts into the language the player chose. The game writes its texts in
// English; whoever shows one to the player passes it through here first.
class TextLocalizer {
 public:
  virtual ~TextLocalizer() = default;
  // `text` in the chosen language: a text of the translations table, or one that one of its
  // patterns ("Level: {0}") matches, with the pattern's parts put into the language too;
  // anything else comes back unchanged.
  virtual std::string Localize(std::string_view text) const = 0;
  // `pattern` (an English table text with {0}, {1}, ... in it) in the chosen language, with
  // the placeholders replaced by `args` as they are: for parts the player typed, or names.
  virtual std::string Format(std::string_view pattern, const std::vector<std::string>& args) const = 0;
};

// Fills {0}, {1}, ... of `pattern` with `args` (a placeholder without an argument stays).
std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace engine
