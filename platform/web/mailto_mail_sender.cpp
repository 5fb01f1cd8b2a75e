/*
 * Turns the message into a mailto: address, passes it to the page, then answers through the
 * callback before returning.
 */
#include "platform/web/mailto_mail_sender.h"

#include "platform/web/browser_page.h"
#include "platform/web/mailto_address.h"

namespace web {
void MailtoMailSender::SendAsync(net::MailServer, net::MailMessage message, std::string token,
                                 Callback done) {
  OpenMailto(MailtoAddress(message));
  net::MailResult result;
  result.token = std::move(token);
  result.error = "handed to the player's mail program (mailto:), not sent by the game";
  // Without a callback the mail is still handed over.
  if (done) done(result);
}

}  // namespace web
