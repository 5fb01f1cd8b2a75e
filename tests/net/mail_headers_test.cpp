// The header lines of a mail: the sender's name in any script, folded into short lines, and
// no value that could add a header or a recipient of its own.
#include "platform/net/mail_headers.h"

#include <gtest/gtest.h>

namespace {

// Every field is valid apart from what the caller puts in the name, so a test that spoils one
// field knows which one caused a refusal.
net::MailMessage Message(std::string name) {
  net::MailMessage m;
  m.fromAddress = "game@purrmerge.test";
  m.fromName = std::move(name);
  m.toAddress = "team@purrmerge.test";
  m.subject = "test message 1";
  m.body = "hello\n";
  return m;
}

// The header lines, each folded line on its own.
std::vector<std::string> Lines(const std::vector<std::string>& headers) {
  std::vector<std::string> out;
  for (const std::string& h : headers) {
    std::size_t from = 0;
    // Stepping by two skips the CR LF itself: "From: a\r\n b" gives "From: a" here, and the push
    // after the loop adds the last piece " b", its leading space kept so that it counts towards
    // the line length.
    for (std::size_t at; (at = h.find("\r\n", from)) != std::string::npos; from = at + 2)
      out.push_back(h.substr(from, at - from));
    out.push_back(h.substr(from));
  }
  return out;
}

// The text of a display name made of RFC 2047 "Q" words, as a mail reader decodes it.
std::string DecodeWords(std::string phrase) {
  std::string out;
  // Unfolds first: the line break and the one space after it only separate neighbouring words and
  // are no part of the name, so the words end up touching.
  for (std::size_t at; (at = phrase.find("\r\n ")) != std::string::npos;) phrase.erase(at, 3);
  std::size_t i = 0;
  while (i < phrase.size()) {
    const std::size_t start = phrase.find("=?UTF-8?Q?", i);
    // Each word must begin exactly where the last one ended. Stray text between words, or no
    // further word at all, makes start differ from i and returns a message that cannot equal the
    // expected name.
    if (start != i) return "not encoded words: " + phrase.substr(i);
    const std::size_t end = phrase.find("?=", start + 10);
    // The opening "=?UTF-8?Q?" is 10 characters long, so the payload runs from start + 10 up to
    // the closing "?=".
    const std::string word = phrase.substr(start + 10, end - start - 10);
    for (std::size_t k = 0; k < word.size(); ++k) {
      if (word[k] == '_') {
        out += ' ';
      } else if (word[k] == '=') {
        // Two hex digits give one raw byte: "=C3" becomes 0xC3. A multi-byte character is rebuilt
        // from several of these, and k += 2 plus the loop's own step passes all three characters.
        out += static_cast<char>(std::stoi(word.substr(k + 1, 2), nullptr, 16));
        k += 2;
      } else {
        out += word[k];
      }
    }
    i = end + 2;
  }
  return out;
}

// Relies on From being the first header, and returns what stands between "From: " and the address,
// still quoted or encoded. The search for " <" runs from the end because a quoted name may contain
// one too.
std::string FromPhrase(const std::vector<std::string>& headers) {
  const std::string& from = headers.at(0);
  EXPECT_EQ(from.rfind("From: ", 0), 0u);
  const std::size_t angle = from.rfind(" <");
  EXPECT_EQ(from.substr(angle), " <game@purrmerge.test>");
  std::string phrase = from.substr(6, angle - 6);
  // When the address is folded onto a line of its own, the CR LF before its leading space is left
  // at the end of the phrase.
  if (phrase.ends_with("\r\n")) phrase.resize(phrase.size() - 2);
  return phrase;
}

TEST(MailHeaders, APlainNameIsQuotedAndTheRestIsAsGiven) {
  const auto h = net::MailHeaders(Message("Kitty \"the cat\" O\\Hara"), "Thu, 01 Jan 1970 00:00:00 +0000");
  ASSERT_TRUE(h);
  EXPECT_EQ(*h, (std::vector<std::string>{"From: \"Kitty \\\"the cat\\\" O\\\\Hara\" <game@purrmerge.test>",
                                          "To: team@purrmerge.test", "Subject: test message 1",
                                          "Date: Thu, 01 Jan 1970 00:00:00 +0000"}));
  // With an empty name the address stands bare, without quotes or angle brackets.
  const auto none = net::MailHeaders(Message(""), "d");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->at(0), "From: game@purrmerge.test");
}

TEST(MailHeaders, OtherNamesAreEncodedWordsOnShortLinesThatDecodeToTheName) {
  const std::string names[] = {
      "Mèo Lười",
      "ผู้เล่น แมว",
      "kitty@example.org <evil@example.org>, other@example.org",
      std::string(200, 'a'),
      "=?UTF-8?Q?fake?= _under_ score",
      std::string("\xff\xfe stray bytes"),
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto h = net::MailHeaders(Message(name), "d");
    ASSERT_TRUE(h);
    const std::string phrase = FromPhrase(*h);
    // Either form is accepted for a name. The quoted comparison expects no escapes, which holds
    // because none of these names contains a quote or a backslash.
    if (phrase.front() == '"') {
      EXPECT_EQ(phrase, "\"" + name + "\"");
      continue;
    }
    EXPECT_EQ(DecodeWords(phrase), name);
    // RFC 2047 limits a line holding encoded words to 76 characters; Lines() has already dropped
    // the CR LF, so it is not counted.
    for (const std::string& line : Lines(*h)) EXPECT_LE(line.size(), 76u) << line;
    // Nothing outside the words: no "<", "," or "@" a reader could take for another address.
    for (const std::string& line : Lines({phrase})) {
      EXPECT_EQ(line.find_first_of("<>,@\"\\"), std::string::npos) << line;
    }
  }
}

TEST(MailHeaders, ALineBreakInAnyValueIsRefused) {
  struct Case {
    const char* what;
    void (*spoil)(net::MailMessage&);
  };
  const Case cases[] = {
      {"name CR LF", [](net::MailMessage& m) { m.fromName = "Eve\r\nBcc: victim@example.org"; }},
      {"name LF", [](net::MailMessage& m) { m.fromName = "Eve\nBcc: victim@example.org"; }},
      {"name CR", [](net::MailMessage& m) { m.fromName = "Eve\rBcc: victim@example.org"; }},
      {"subject", [](net::MailMessage& m) { m.subject = "hi\r\nBcc: victim@example.org"; }},
      {"sender", [](net::MailMessage& m) { m.fromAddress = "game@purrmerge.test\r\nBcc: v@e.org"; }},
      {"recipient", [](net::MailMessage& m) { m.toAddress = "team@purrmerge.test\nBcc: v@e.org"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    net::MailMessage m = Message("Eve");
    c.spoil(m);
    // The check returns the reason for a refusal and nothing when the message is fine, so a true
    // value here means refused.
    const auto refused = net::CheckMailHeaders(m);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("line break"), std::string::npos) << *refused;
    std::string why;
    // Building the headers must fail for the same reason as the check alone, so a caller can
    // report either one.
    EXPECT_FALSE(net::MailHeaders(m, "d", &why));
    EXPECT_EQ(why, *refused);
  }
}

TEST(MailHeaders, AddressesArePlainAddresses) {
  for (const char* good : {"a@b", "first.last+tag@mail.example.org", "o'hara@example.org"}) {
    net::MailMessage m = Message("x");
    m.toAddress = good;
    EXPECT_FALSE(net::CheckMailHeaders(m)) << good;
  }
  for (const char* bad : {"", "a", "@b", "a@", "a@@b", "a@b@c", "a b@c", "<a@b>", "a@b, c@d", "a@b;c@d",
                          "\"a\"@b", "a@b\t", "m\xc3\xa8o@b"}) {
    net::MailMessage m = Message("x");
    m.toAddress = bad;
    EXPECT_TRUE(net::CheckMailHeaders(m)) << "recipient " << bad;
    // Starts again from a good message; otherwise the bad recipient would still be there and could
    // hide a sender that is wrongly accepted.
    m = Message("x");
    m.fromAddress = bad;
    EXPECT_TRUE(net::CheckMailHeaders(m)) << "sender " << bad;
  }
}

TEST(MailHeaders, DatesAreRfc5322InUtc) {
  EXPECT_EQ(net::MailDate(0), "Thu, 01 Jan 1970 00:00:00 +0000");
  // A leap day in a century year: 951782400 / 86400 is exactly 11016 days, 10957 to the start of
  // 2000 and 59 more to 29 February.
  EXPECT_EQ(net::MailDate(951782400), "Tue, 29 Feb 2000 00:00:00 +0000");
  EXPECT_EQ(net::MailDate(1798113454), "Thu, 24 Dec 2026 11:57:34 +0000");
}

}  // namespace
