/*
 * Builds HTTP results from a status and body, strips addresses for display and turns paths into
 * file URLs, keeping no state between calls.
 */
#include "platform/net/http_client.h"

#include <system_error>
#include <utility>

namespace net {

HttpResult AnswerResult(long status, std::string body) {
  HttpResult r;
  r.status = status;
  r.ok = status >= 200 && status <= 299;
  if (!r.ok) r.error = "HTTP " + std::to_string(status);
  r.body = std::move(body);
  return r;
}

std::string ShownAddress(std::string_view url) {
  // Query and fragment go first, so an '@' or "://" inside them cannot mislead the searches below.
  const std::string_view plain = url.substr(0, url.find_first_of("?#"));
  const std::size_t scheme = plain.find("://");
  if (scheme == std::string_view::npos) return "(not a URL)";
  const std::size_t host = scheme + 3;
  const std::string_view authority = plain.substr(host, plain.find('/', host) - host);
  const std::size_t at = authority.rfind('@');
  if (at == std::string_view::npos) return std::string(plain);
  return std::string(plain.substr(0, host)) + std::string(plain.substr(host + at + 1));
}

std::string FileUrl(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) absolute = path;
  const std::string generic = absolute.lexically_normal().generic_string();
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  // Unsigned, so that bytes above 127 still give c >> 4 within 0 to 15; a space (0x20) becomes
  // "%20".
  for (const unsigned char c : generic) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 0xF];
    }
  }
  return url;
}

}  // namespace net
