// The feedback mail in the browser: a mailto: address no text of the player's can break out of.
#include <gtest/gtest.h>

#include <string>

#include "platform/web/mailto_address.h"

namespace web {
namespace {

// Checks MailtoAddress against a table of whole expected addresses, so a missed escape and a
// changed order of recipient, subject and body both fail. Each row fills a net::MailMessage, and
// `what` names the row that failed.
struct MailtoCase {
  const char* what;
  std::string to, subject, body;
  std::string expected;
};

TEST(MailtoAddress, EncodesEveryPartSoNoTextEndsItEarly) {
  // The @ between a recipient's name and host stays plain, while one in the body becomes %40. Each
  // \n turns into %0D%0A and a \r already there is kept, so \r\n gives %0D%0D%0A.
  const MailtoCase cases[] = {
      {"plain", "team@example.org", "Feedback", "Nice game\n",
       "mailto:team@example.org?subject=Feedback&body=Nice%20game%0D%0A"},
      {"the player's text tries to add a recipient and a header", "team@example.org", "Hi",
       "a&cc=evil@example.org?bcc=x\r\nBcc: y\n",
       "mailto:team@example.org?subject=Hi&body=a%26cc%3Devil%40example.org%3Fbcc%3Dx%0D%0D%0ABcc%3A%20y%0D%"
       "0A"},
      {"a recipient with a query of its own stays one address", "a?b=c@example.org", "S", "",
       "mailto:a%3Fb%3Dc@example.org?subject=S&body="},
      {"UTF-8 is percent-encoded byte by byte", "t@example.org", "\xc4\x91", "\xe0\xb8\x81",
       "mailto:t@example.org?subject=%C4%91&body=%E0%B8%81"},
  };
  for (const MailtoCase& c : cases) {
    net::MailMessage message;
    message.toAddress = c.to;
    message.subject = c.subject;
    message.body = c.body;
    EXPECT_EQ(MailtoAddress(message), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace web
