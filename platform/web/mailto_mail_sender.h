#pragma once

#include <string>

#include "platform/net/mail_sender.h"

namespace web {

// The page cannot speak SMTP: a mail becomes a mailto: address with its recipient, subject and body,
// handed to the player's mail program, and the page tells the player so. The server is not used.
// `done` runs at once with an error saying the mail was handed over, not sent, so nothing reports it
// as sent.
class MailtoMailSender final : public net::MailSender {
 public:
  void SendAsync(net::MailServer server, net::MailMessage message, std::string token, Callback done) override;
};

}  // namespace web
