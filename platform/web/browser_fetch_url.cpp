// net::ParseFetchUrl in the browser, with the browser's own URL parser: the page fetches http and
// https addresses with a host (a relative one is the page's own); it has no files to read.
#include <emscripten.h>

#include "platform/net/curl_url.h"

namespace net {

std::optional<FetchUrl> ParseFetchUrl(const std::string& url, std::string* why) {
  // 1: http(s) with a host, 2: another scheme, 0: not an address at all. (JavaScript: not formatted.)
  // clang-format off
  const int kind = EM_ASM_INT({
    try {
      var u = new URL(UTF8ToString($0));
      return (u.protocol === "http:" || u.protocol === "https:") && u.host !== "" ? 1 : 2;
    } catch (e) {
      return 0;
    }
  }, url.c_str());
  // clang-format on
  if (kind == 1) return FetchUrl{url.substr(0, url.find(':')), {}};
  if (why) *why = kind == 0 ? "not a URL" : "the page can fetch only http and https addresses with a host";
  return std::nullopt;
}

}  // namespace net
