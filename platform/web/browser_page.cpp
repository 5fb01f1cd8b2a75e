#include "platform/web/browser_page.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

namespace web {
namespace {

// A string the page's script copied into the module's memory (0 for none), freed here.
std::string Taken(int address) {
  char* text = reinterpret_cast<char*>(static_cast<std::intptr_t>(address));
  if (!text) return {};
  std::string copy(text);
  std::free(text);
  return copy;
}

}  // namespace

// The script in these blocks is JavaScript, not C++: the formatter leaves it alone.
// clang-format off

void SyncDataFolder() {
  EM_ASM({
    if (Module.purrmergeSync) Module.purrmergeSync();
  });
}

bool OpenInNewTab(const std::string& url) {
  // With "noopener" the store page gets no handle on the game's page, and browsers answer null even
  // when the tab opened: only a thrown error (a bad address) says it did not.
  return EM_ASM_INT({
    try {
      window.open(UTF8ToString($0), "_blank", "noopener");
      return 1;
    } catch (e) {
      return 0;
    }
  }, url.c_str()) != 0;
}

void OpenMailto(const std::string& url) {
  EM_ASM({
    if (Module.purrmergeMailto) Module.purrmergeMailto(UTF8ToString($0));
  }, url.c_str());
}

std::string PageAddress() {
  return Taken(EM_ASM_INT({
    var here = location.origin + location.pathname;
    var size = lengthBytesUTF8(here) + 1;
    var copy = _malloc(size);
    stringToUTF8(here, copy, size);
    return copy;
  }));
}

std::string QueryParameter(const std::string& name) {
  return Taken(EM_ASM_INT({
    var value = new URLSearchParams(location.search).get(UTF8ToString($0));
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var copy = _malloc(size);
    stringToUTF8(value, copy, size);
    return copy;
  }, name.c_str()));
}

// clang-format on

}  // namespace web
