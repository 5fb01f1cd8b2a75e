// Any bytes as a damaged store file: reading its pages directly never crashes, never reads outside the
// bytes, and gives only entries that fit their type, each at most as long as the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/store/sqlite_page_salvage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const store::sqlite::PageSalvage salvage = store::sqlite::SalvagePages(file);
  for (const auto& [key, value] : salvage.entries) {
    if (key.size() > size) __builtin_trap();
    if (const auto* text = std::get_if<std::string>(&value); text && text->size() > size) __builtin_trap();
  }
  (void)store::sqlite::EndsInsideAPage(file);
  // The same bytes as the file, its copy and its log: any of them may be damaged.
  if (store::sqlite::BlankCutPage(file, std::string(file), file).size() != size) __builtin_trap();
  return 0;
}
