// Any bytes as an imported save: reading never crashes and refuses with a reason, or accepts entries
// that each pass the game's readers; what it accepts, written out again, reads back to the very same
// entries (the round trip a player relies on).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "persistence/save_file.h"
#include "persistence/save_rules.h"

namespace {

bool Same(const store::Value& a, const store::Value& b) {
  if (a.index() != b.index()) return false;
  // A NaN is not equal to itself: compare floats bit for bit.
  if (const auto* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    return std::memcmp(fa, &fb, sizeof fb) == 0 || (*fa != *fa && fb != fb);
  }
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const persistence::SaveFileRead read = persistence::ReadSaveFile(text);
  if (!read.ok) {
    if (read.error.empty() || !read.entries.empty()) std::abort();
    return 0;
  }
  for (const auto& [key, value] : read.entries)
    if (!persistence::CheckSavedEntry(key, value).empty()) std::abort();
  const persistence::SaveFileRead again =
      persistence::ReadSaveFile(persistence::WriteSaveFile(read.entries, read.gameVersion));
  if (!again.ok || again.entries.size() != read.entries.size()) std::abort();
  for (const auto& [key, value] : read.entries) {
    const auto it = again.entries.find(key);
    if (it == again.entries.end() || !Same(it->second, value)) std::abort();
  }
  return 0;
}
