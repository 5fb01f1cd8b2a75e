/*
 * Builds a mailto: address by percent-encoding the recipient, subject and body separately, then
 * joining them with literal delimiters.
 */
#include "platform/web/mailto_address.h"

#include <cstdio>
#include <string_view>

namespace web {
namespace {

// Everything but the unreserved characters (and `keep`) is encoded.
std::string PercentEncoded(const std::string& text, std::string_view keep = {}) {
  std::string out;
  // Unsigned, so a UTF-8 byte such as 0xC3 becomes %C3 rather than a sign-extended negative
  // number.
  for (const unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~' ||
                            keep.find(static_cast<char>(c)) != std::string_view::npos;
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      // Room for '%', two hex digits and the terminating null.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace

std::string MailtoAddress(const net::MailMessage& message) {
  std::string body;
  for (const char c : message.body) {
    // Added before encoding, so a newline ends up as %0D%0A.
    if (c == '\n') body += '\r';
    body += c;
  }
  return "mailto:" + PercentEncoded(message.toAddress, "@") + "?subject=" + PercentEncoded(message.subject) +
         "&body=" + PercentEncoded(body);
}

}  // namespace web
