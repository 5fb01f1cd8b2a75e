#include "platform/web/browser_page.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>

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

// Picks waiting for the player, by number.
std::map<int, std::function<void(const std::filesystem::path&)>>& Picks() {
  static std::map<int, std::function<void(const std::filesystem::path&)>> picks;
  return picks;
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

void OfferDownload(const std::string& fileName, const std::string& contents) {
  EM_ASM({
    var bytes = HEAPU8.slice($1, $1 + $2);
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], {type: "application/octet-stream"}));
    link.download = UTF8ToString($0);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
  }, fileName.c_str(), contents.data(), contents.size());
}

void PickFile(const std::string& accept, const std::filesystem::path& intoFolder,
              std::function<void(const std::filesystem::path&)> chosen) {
  static int next = 0;
  const int id = ++next;
  Picks()[id] = std::move(chosen);
  EM_ASM({
    var id = $0;
    var folder = UTF8ToString($2);
    var input = document.createElement("input");
    input.type = "file";
    input.accept = UTF8ToString($1);
    input.onchange = function() {
      var file = input.files && input.files[0];
      if (!file) return;
      file.arrayBuffer().then(function(buffer) {
        // Only the file's own name, so a name cannot reach outside the folder.
        var name = file.name.split("/").join("_").split(String.fromCharCode(92)).join("_");
        while (name.charAt(0) === ".") name = "_" + name.slice(1);
        if (name === "") name = "import";
        try { FS.mkdirTree(folder); } catch (e) {}
        var path = folder + "/" + name;
        FS.writeFile(path, new Uint8Array(buffer));
        Module.ccall("purrmerge_file_picked", null, ["number", "string"], [id, path]);
      });
    };
    input.click();
  }, id, accept.c_str(), intoFolder.c_str());
}

// clang-format on

}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE void purrmerge_file_picked(int id, const char* path) {
  auto& picks = web::Picks();
  const auto it = picks.find(id);
  if (it == picks.end()) return;
  auto chosen = std::move(it->second);
  picks.erase(it);
  if (chosen) chosen(path);
}
