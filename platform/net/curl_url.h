#pragma once

#include <optional>
#include <string>

namespace net {

// A URL the HTTP client can fetch, taken apart by libcurl's URL parser.
struct FetchUrl {
  // "http", "https" or "file".
  std::string scheme;
  // The local path of a file URL, percent-decoded (empty for http and https).
  std::string path;
};

// Parses `url` as an http or https URL with a host, or a file URL of this machine (no host, or
// localhost); anything else gives nullopt and, when `why` is given, the reason in words.
std::optional<FetchUrl> ParseFetchUrl(const std::string& url, std::string* why = nullptr);

}  // namespace net
