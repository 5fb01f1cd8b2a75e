#include "platform/net/curl_url.h"

#include <memory>
#include <string_view>

#include <curl/curl.h>

namespace net {
namespace {

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct TextDeleter {
  void operator()(char* p) const { curl_free(p); }
};
using Text = std::unique_ptr<char, TextDeleter>;

Text Part(CURLU* u, CURLUPart part, unsigned flags, CURLUcode& code) {
  char* out = nullptr;
  // curl_url_get allocates the text, which must go back through curl_free; on failure the result
  // is null and `code` tells why.
  code = curl_url_get(u, part, &out, flags);
  return Text(code == CURLUE_OK ? out : nullptr);
}

// A plain file URL of this machine ("file:///" and a path of ordinary characters, nothing to
// decode or to resolve) is what libcurl's parser would make of it, without loading libcurl.
std::optional<FetchUrl> PlainFileUrl(const std::string& url) {
  constexpr std::string_view kPrefix = "file:///";
  if (url.compare(0, kPrefix.size(), kPrefix) != 0) return std::nullopt;
  const std::string path = url.substr(kPrefix.size() - 1);
  for (char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '_' || c == '-' || c == '.' || c == '~';
    if (!plain) return std::nullopt;
  }
  if (path.find("//") != std::string::npos || path.find("/./") != std::string::npos ||
      path.find("/../") != std::string::npos || path.ends_with("/.") || path.ends_with("/.."))
    return std::nullopt;
  return FetchUrl{"file", path};
}

}  // namespace

std::optional<FetchUrl> ParseFetchUrl(const std::string& url, std::string* why) {
  if (auto plain = PlainFileUrl(url)) return plain;
  auto fail = [why](std::string reason) -> std::optional<FetchUrl> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  const std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
  if (!u) return fail("out of memory");
  // Without a scheme nothing is guessed: "host/sheets/" is not a URL here.
  if (const CURLUcode code = curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0); code != CURLUE_OK)
    return fail(std::string("not a URL: ") + curl_url_strerror(code));
  CURLUcode code = CURLUE_OK;
  const Text scheme = Part(u.get(), CURLUPART_SCHEME, 0, code);
  if (!scheme) return fail(std::string("not a URL: ") + curl_url_strerror(code));
  FetchUrl out;
  out.scheme = scheme.get();
  if (out.scheme == "http" || out.scheme == "https") return out;
  if (out.scheme != "file") return fail("the scheme \"" + out.scheme + "\" is not http, https or file");
  // The parser has already refused file URLs naming another machine.
  const Text path = Part(u.get(), CURLUPART_PATH, CURLU_URLDECODE, code);
  if (!path) return fail(std::string("not a file URL: ") + curl_url_strerror(code));
  out.path = path.get();
  return out;
}

}  // namespace net
