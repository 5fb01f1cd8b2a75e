#include "platform/net/mail_headers.h"

#include <cstdio>
#include <cstring>

#include "platform/app/wall_clock.h"

namespace net {
namespace {

// A line holding encoded words is at most 76 characters: with "=?UTF-8?Q?", "?=" and a
// header name such as "Subject: " before the first word, 52 characters are left for the text.
constexpr std::size_t kEncodedTextMost = 52;
// Longer plain texts are encoded (and so folded) too, to keep every line short.
constexpr std::size_t kPlainNameMost = 60;
constexpr std::size_t kPlainSubjectMost = 900;

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

bool PrintableAscii(const std::string& text) {
  for (const char c : text)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

bool AtomCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         (c != '\0' && std::strchr("!#$%&'*+-/=?^_`{|}~.", c) != nullptr);
}

// local@domain of atom characters: nothing that could name a second address or end the line.
bool PlainAddress(const std::string& address) {
  const std::size_t at = address.find('@');
  if (at == std::string::npos || at == 0 || at + 1 == address.size()) return false;
  if (address.find('@', at + 1) != std::string::npos) return false;
  for (const char c : address)
    if (c != '@' && !AtomCharacter(c)) return false;
  return true;
}

// The bytes of one UTF-8 character starting at `i` (a stray byte alone).
std::size_t CharacterLength(const std::string& text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t want = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
  std::size_t n = 1;
  while (n < want && i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xc0) == 0x80) ++n;
  return n;
}

// RFC 2047 "Q" words, with only the characters a display name may hold left as they are;
// a character is never split between two words. Words are folded onto lines of their own.
std::string EncodedWords(const std::string& text) {
  std::string out, word;
  auto flush = [&] {
    if (word.empty()) return;
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?Q?" + word + "?=";
    word.clear();
  };
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = CharacterLength(text, i);
    std::string encoded;
    for (std::size_t k = i; k < i + n; ++k) {
      const char c = text[k];
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
          (c != '\0' && std::strchr("!*+-/", c))) {
        encoded += c;
      } else if (c == ' ') {
        encoded += '_';
      } else {
        char hex[4];
        std::snprintf(hex, sizeof hex, "=%02X", static_cast<unsigned char>(c));
        encoded += hex;
      }
    }
    if (word.size() + encoded.size() > kEncodedTextMost) flush();
    word += encoded;
    i += n;
  }
  flush();
  return out;
}

std::string QuotedString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::optional<std::string> CheckMailHeaders(const MailMessage& m) {
  const std::pair<const char*, const std::string*> values[] = {{"the sender's name", &m.fromName},
                                                               {"the sender's address", &m.fromAddress},
                                                               {"the recipient's address", &m.toAddress},
                                                               {"the subject", &m.subject}};
  for (const auto& [what, value] : values)
    if (HasLineBreak(*value)) return std::string(what) + " holds a line break";
  if (!PlainAddress(m.fromAddress)) return std::string("the sender's address is not a plain mail address");
  if (!PlainAddress(m.toAddress)) return std::string("the recipient's address is not a plain mail address");
  return std::nullopt;
}

std::optional<std::vector<std::string>> MailHeaders(const MailMessage& m, const std::string& date,
                                                    std::string* why) {
  if (const auto refused = CheckMailHeaders(m)) {
    if (why) *why = *refused;
    return std::nullopt;
  }
  std::string from = m.fromAddress;
  if (!m.fromName.empty()) {
    const bool plain = PrintableAscii(m.fromName) && m.fromName.size() <= kPlainNameMost;
    // After encoded words the address goes on a line of its own, which keeps lines short.
    from = plain ? QuotedString(m.fromName) + " <" + m.fromAddress + ">"
                 : EncodedWords(m.fromName) + "\r\n <" + m.fromAddress + ">";
  }
  const bool plainSubject = PrintableAscii(m.subject) && m.subject.size() <= kPlainSubjectMost;
  return std::vector<std::string>{"From: " + from, "To: " + m.toAddress,
                                  "Subject: " + (plainSubject ? m.subject : EncodedWords(m.subject)),
                                  "Date: " + date};
}

std::string MailDate(long long unixSeconds) {
  static const char* const kDays[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const engine::LocalDateTime t = engine::CivilFromUnix(unixSeconds);
  const long long days = engine::DaysFromCivil(t.year, t.month, t.day);
  const long long weekday = ((days % 7) + 7) % 7;  // 1970-01-01 was a Thursday
  char text[64];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[weekday], t.day,
                kMonths[(t.month - 1) % 12], t.year, t.hour, t.minute, t.second);
  return text;
}

}  // namespace net
