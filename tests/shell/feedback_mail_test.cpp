// The feedback form's mail: what is handed to the mail sender, what is refused before
// anything is sent, and what the completion handler logs.
#include <gtest/gtest.h>

#include "services/feedback_mail.h"
#include "tests/shell/shell_fixture.h"

namespace shell_testing {
namespace {

// The expected body uses this line four times: around the data and around the message.
const std::string kRule(58, '-');

class FeedbackMailTest : public ShellTest {
 protected:
  // The feedback form after two stars, with the player's texts typed in.
  void OpenForm(const std::string& userMail, const std::string& message) {
    // The scene sets `remindRating` to 3, so the window first asks at the third start. Two stars
    // then lead to the feedback form; four would lead to the store panel.
    for (int n = 0; n < 3; ++n) Start();
    window().RateApplication(2);
    window().AcceptRating();
    ASSERT_TRUE(Shown("Canvas/RateWindow/Feedback"));
    Object("Canvas/RateWindow/Feedback/Mail").GetComponent<engine::InputField>()->SetText(userMail);
    Object("Canvas/RateWindow/Feedback/Message").GetComponent<engine::InputField>()->SetText(message);
  }
  // Pressing the button, rather than calling SendMail, also covers the `onClick` entry in the
  // scene data.
  void Send() { ASSERT_TRUE(Press("Canvas/RateWindow/Feedback/Send")); }
};

TEST_F(FeedbackMailTest, TheBodyHoldsEveryPieceBetweenLinesOf58Hyphens) {
  // Each field has a value of its own, so two swapped fields would change the body. The engine
  // name becomes part of a label: "Purr Engine Build Version: 9.8".
  app::AppInfo info;
  info.companyName = "Cat Co";
  info.productName = "Purrmerge";
  info.bundleIdentifier = "org.cats.game";
  info.version = "2.0.1";
  info.engineName = "Purr Engine";
  info.engineVersion = "9.8";
  info.systemLanguage = "Thai";
  info.platform = "Android";
  EXPECT_EQ(FeedbackMailBody("kitty@example.org", info, 3, "More beds, please!"),
            "Hi\nThis is a feedback message sent from your application.\n\nFeedback Data:\n" + kRule +
                "\nUser mail: kitty@example.org\nCompany Name: Cat Co\nProduct Name: Purrmerge\n"
                "Bundle Identifier: org.cats.game\nApplication Build Version: 2.0.1\nPurr Engine Build "
                "Version: 9.8\n"
                "Device System Language: Thai\nPlatform: Android\nUser Rate: 3\n" +
                kRule + "\n\nFeedback Message:\n" + kRule + "\nMore beds, please!\n" + kRule + "\n");
}

TEST_F(FeedbackMailTest, SendingHandsTheMailOverAndClosesTheForm) {
  // The first text is no e-mail address, yet the mail goes out: it serves only as the sender's
  // name and as a line in the body, while the sender's address comes from the settings.
  OpenForm("Mèo Lười", "Cần thêm mèo");
  Send();
  ASSERT_EQ(mail.sent.size(), 1u);
  const net::FakeMailSender::Sent& s = mail.sent[0];
  EXPECT_EQ(s.server.host, "mail.test");
  EXPECT_EQ(s.server.port, 587);
  EXPECT_FALSE(s.server.implicitTls);
  EXPECT_EQ(s.server.user, "feedback-account");
  EXPECT_EQ(s.server.password, "s3cret-pass");
  EXPECT_EQ(s.message.fromAddress, "game@purrmerge.test");
  EXPECT_EQ(s.message.fromName, "Mèo Lười") << "the player's e-mail text is the sender's name";
  EXPECT_EQ(s.message.toAddress, "team@purrmerge.test");
  EXPECT_EQ(s.message.subject, "test message 1");
  EXPECT_EQ(s.message.body, FeedbackMailBody("Mèo Lười", services.app, 2, "Cần thêm mèo"));
  // The token has no space before the 1, unlike the subject. The completion handler's log lines
  // carry the token.
  EXPECT_EQ(s.token, "test message1");
  EXPECT_FALSE(Shown("Canvas/RateWindow/Feedback")) << "the window does not wait for the result";
}

TEST_F(FeedbackMailTest, WithoutAnAccountNameTheSenderAddressLogsInAndPort465IsTlsFromTheStart) {
  services.smtp.user.clear();
  OpenForm("a@b.c", "hi");
  // Set after OpenForm, because each Start builds a new window and the change would be lost with
  // the old one.
  window().port = "465";
  Send();
  ASSERT_EQ(mail.sent.size(), 1u);
  EXPECT_EQ(mail.sent[0].server.user, "game@purrmerge.test");
  EXPECT_TRUE(mail.sent[0].server.implicitTls);
}

TEST_F(FeedbackMailTest, ABadPortSendsNothingAndLeavesTheFormOpen) {
  // Besides empty text and stray letters, the list holds the values just outside the range (0 and
  // 65536), signs, spaces on either side, a number too large for 32 bits and a fraction.
  for (const char* port :
       {"", "25x", "x25", "0", "65536", "-25", "+25", " 25", "25 ", "99999999999", "2.5"}) {
    SCOPED_TRACE(std::string("port \"") + port + "\"");
    // Clears the start counter, so the three starts in OpenForm bring up the window again.
    NewInstallation();
    OpenForm("a@b.c", "hi");
    window().port = port;
    // Created after the form is open, so lines logged during the starts cannot satisfy the check.
    LogLines log;
    Send();
    EXPECT_TRUE(mail.sent.empty());
    EXPECT_TRUE(Shown("Canvas/RateWindow/Feedback"));
    EXPECT_TRUE(log.Has("is not a port number"));
  }
}

TEST_F(FeedbackMailTest, ALineBreakInThePlayersAddressSendsNothing) {
  // CR LF, a lone LF and a lone CR at the very end are each refused. The mail is dropped whole,
  // not sent with the break removed.
  for (const char* name : {"eve@example.org\r\nBcc: victim@example.org", "eve\nX-Spam: yes", "eve\r"}) {
    SCOPED_TRACE(name);
    NewInstallation();
    OpenForm(name, "hi");
    LogLines log;
    Send();
    EXPECT_TRUE(mail.sent.empty());
    EXPECT_TRUE(Shown("Canvas/RateWindow/Feedback"));
    EXPECT_TRUE(log.Has("line break"));
  }
}

TEST_F(FeedbackMailTest, WithoutAMailServerNothingIsSentAndTheFormCloses) {
  services.smtp.host.clear();
  OpenForm("a@b.c", "hi");
  LogLines log;
  Send();
  EXPECT_TRUE(mail.sent.empty());
  // Unlike a bad port or a line break, which the player's form stays open for, a missing server
  // closes it.
  EXPECT_FALSE(Shown("Canvas/RateWindow/Feedback"));
  EXPECT_TRUE(log.Has("no mail server is configured"));
}

TEST_F(FeedbackMailTest, TheCompletionOnlyLogsAndACancelledSendIsNotReportedAsSent) {
  struct Case {
    const char* what;
    bool cancelled;
    const char* error;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"sent", false, "", {"Message sent."}},
      {"failed", false, "Login denied", {"[ test message1 ]  Login denied"}},
      {"cancelled", true, "", {"Send canceled test message1"}},
      {"cancelled with an error", true, "aborted", {"Send canceled test message1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewInstallation();
    OpenForm("a@b.c", "hi");
    Send();
    ASSERT_EQ(mail.sent.size(), 1u);
    LogLines log;
    // Ends the mail at index 0, the only one sent in this round.
    mail.End(0, c.cancelled, c.error);
    EXPECT_EQ(log.lines(), c.lines);
    // The fake sender belongs to the fixture and NewInstallation does not empty it; without this
    // the next round would find two mails.
    mail.sent.clear();
  }
}

TEST(MailPort, OnlyDigitsOfAPortNumber) {
  EXPECT_EQ(ParseMailPort("1"), 1);
  EXPECT_EQ(ParseMailPort("587"), 587);
  EXPECT_EQ(ParseMailPort("65535"), 65535);
  // A leading zero is accepted and the number is still read as decimal, not octal.
  EXPECT_EQ(ParseMailPort("0587"), 587);
  EXPECT_EQ(ParseMailPort("65536"), std::nullopt);
}

}  // namespace
}  // namespace shell_testing
