/*
 * Fills placeholders in one left-to-right pass; inserted arguments are not scanned again, so a
 * "{1}" inside an argument stays as text.
 */
#include "platform/engine/text_localizer.h"

namespace engine {

std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Only one digit is recognised: "{10}" is copied unchanged.
    const bool placeholder = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '0' &&
                             pattern[i + 1] <= '9' && pattern[i + 2] == '}';
    const std::size_t n = placeholder ? static_cast<std::size_t>(pattern[i + 1] - '0') : 0;
    if (placeholder && n < args.size()) {
      out += args[n];
      // The loop's own increment skips the third character.
      i += 2;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace engine
